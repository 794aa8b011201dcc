#include "ModGui/SplashScreen/SplashScreen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

SplashScreen::SplashScreen(QWidget* parent)
    : QSplashScreen(QPixmap())
{
    // The parent constructor is deprecated; a parent keeps the splash window flags.
    if (parent)
        setParent(parent, windowFlags());
    setObjectName(QStringLiteral("splashScreen"));
    setPixmap(QPixmap(QStringLiteral(":/SplashScreen/img/splashScreen.png")));
    showMessage(QStringLiteral("Release ") + QCoreApplication::applicationVersion(),
                Qt::AlignHCenter | Qt::AlignBottom | Qt::AlignVCenter, QColor(0x17, 0x30, 0x49));
}

void SplashScreen::show(int x, int y, int width, int height)
{
    const int left = x + (width - this->width()) / 2;
    const int top = y + (height - this->height()) / 2;
    QSplashScreen::show();
    setGeometry(left, top, this->width(), this->height());
    QCoreApplication::processEvents();
    // The main window is shown after us; without a window manager that keeps
    // splash screens on top it would cover us. Watch for other windows coming up.
    qApp->installEventFilter(this);
    QTimer::singleShot(2500, this, &SplashScreen::splashScreenStop);
}

bool SplashScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched->isWindowType() && watched != windowHandle()) {
        // Once that window is drawn, come to the front and paint again: raising
        // alone leaves the other window's pixels where we are.
        QTimer::singleShot(0, this, [this] {
            raise();
            repaint();
        });
    }
    return QSplashScreen::eventFilter(watched, event);
}

void SplashScreen::splashScreenStop()
{
    qApp->removeEventFilter(this);
    deleteLater();
}
