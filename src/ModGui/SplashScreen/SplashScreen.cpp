#include "ModGui/SplashScreen/SplashScreen.h"

#include <QCoreApplication>
#include <QTimer>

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
    // splash screens on top it would cover us, so come to the front once it is up.
    QTimer::singleShot(0, this, &QWidget::raise);
    QTimer::singleShot(2500, this, &SplashScreen::splashScreenStop);
}

void SplashScreen::splashScreenStop()
{
    deleteLater();
}
