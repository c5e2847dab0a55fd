/*
 * Shows errors in a modal critical box titled with the application's title, adding a closing full
 * stop to the text when it needs one.
 */
#include "ErrorBox.h"

#include "Texts.h"

#include <QMessageBox>

QString ErrorBoxText(const QString& Text)
{
    // Only a last character above '.' in code order gets a stop, so a text ending in '.', '!' or
    // ')' stays as it is.
    if (!Text.isEmpty() && Text.back() > u'.')
        return Text + u'.';
    return Text;
}

QString ExceptionText(const std::exception& Error)
{
    return QString::fromUtf8(Error.what());
}

void ShowErrorBox(QWidget* Parent, const QString& Text)
{
    QMessageBox Box(QMessageBox::Critical, ApplicationTitle.toString(), ForDisplay(ErrorBoxText(Text)),
                    QMessageBox::Ok, Parent);
    Box.exec();
}
