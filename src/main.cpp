#include "Soko1.h"
#include "Texts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle.toString());

    // The main window runs its start-up while it is made, and shows itself once that is done.
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
