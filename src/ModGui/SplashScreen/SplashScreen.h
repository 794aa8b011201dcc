#ifndef SPLASHSCREEN_H
#define SPLASHSCREEN_H

#include <QSplashScreen>

/// Shown while the settings are read; deletes itself after 2.5 s of event loop.
class SplashScreen : public QSplashScreen
{
    Q_OBJECT

public:
    explicit SplashScreen(QWidget* parent);

    /// Centres the splash screen on the given rectangle and shows it.
    void show(int x, int y, int width, int height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void splashScreenStop();
};

#endif // SPLASHSCREEN_H
