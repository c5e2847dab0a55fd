// Starts like the game (the main window, then the hidden play-list window) and ends at the first paint of
// the board ("game"), or shows a bare window of the same size and ends at its first paint ("bare"):
// bench/startup.sh times whole runs of both.

#include "LangText.h"
#include "Lista.h"
#include "Soko1.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstring>
#include <memory>

namespace {

// Quits the application once the watched widget has painted.
class TFirstPaint : public QObject
{
public:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(Watched, Event);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const bool Bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
    QApplication app(argc, argv);
    TFirstPaint Watch;
    if (Bare) {
        QWidget Window;
        Window.setWindowTitle(QStringLiteral("Bare"));
        Window.setFixedSize(575, 426);
        Window.installEventFilter(&Watch);
        Window.show();
        return app.exec();
    }
    QApplication::setApplicationName(ApplicationTitle.toString());
    TForm1 Form1;
    Form1.Soko1->installEventFilter(&Watch);
    Form1.show();
    auto* FLista = new TFLista(Form1.Musica, Form1.MediaPlayer1, Form1.Language, &Form1);
    Form1.SetPlayList(FLista);
    return app.exec();
}
