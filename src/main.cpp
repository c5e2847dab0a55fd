#include "Levels.h"
#include "Sokoban.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelmor Sokoban"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Zelmor Sokoban"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(1, 1, 1, 1);
    auto* board = new TSoko(&window);
    layout->addWidget(board);
    window.setFixedSize(window.sizeHint());
    window.show();
    board->setFocus();
    return app.exec();
}
