/*
 * Declares the find bar, a widget that holds the search texts and options and reports what the
 * user does. The signals carry no values: a receiver reads them through the getters. The private
 * slots sit between the child widgets and the signals, so the buttons' state is up to date when
 * configChanged is sent.
 */
#ifndef FINDREPLACEWIDGET_H
#define FINDREPLACEWIDGET_H

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nsModFindReplace
{

/// The find bar below the centre area: find text, replace text and options.
class FindReplaceWidget : public QWidget
{
    Q_OBJECT

public:
    // eModeFindReplace shows the replace row, eModeFind hides it.
    enum eMode_t { eModeFind = 0, eModeFindReplace = 1 };

    explicit FindReplaceWidget(QWidget* parent = nullptr);

    void setReplaceEnable(bool enable);
    void setWholeWordsEnable(bool enable);
    bool isCaseSensitive() const;
    bool isWholeWords() const;
    QString findString() const;
    QString replaceString() const;
    bool isFindEnabled() const;
    void setMode(eMode_t mode);
    // An empty text keeps the present find string and selects it.
    void setInitString(QString text, eMode_t mode);

    // The parts, for the module's tests.
    QLineEdit* findEdit() const { return findField; }
    QLineEdit* replaceEdit() const { return replaceField; }
    QPushButton* modeButton() const { return modeBtn; }
    QPushButton* nextButton() const { return nextBtn; }
    QPushButton* prevButton() const { return prevBtn; }
    QPushButton* replaceButton() const { return replaceBtn; }
    QPushButton* replaceAllButton() const { return replaceAllBtn; }
    QPushButton* closeButton() const { return closeBtn; }
    QCheckBox* caseSensitiveBox() const { return caseSensitive; }
    QCheckBox* wholeWordsBox() const { return wholeWords; }

signals:
    // Sent for edits by the user and by code, and possibly several times for one setInitString
    // call.
    void configChanged();
    void findNext();
    void findPrev();
    void replace();
    void replaceAll();
    void closeRequest();

protected:
    bool event(QEvent* event) override;

private slots:
    void chkFindStringVld(QString text);
    void setConfigChanged(QString text);
    void setConfigChanged(int state);
    void toggleMode();

private:
    void showReplaceRow(bool show);

    // The children are created with the bar as parent, so Qt deletes them with it.
    QPushButton* closeBtn;
    QLineEdit* findField;
    QPushButton* nextBtn;
    QPushButton* prevBtn;
    QPushButton* modeBtn;
    QLabel* replaceLabel;
    QLineEdit* replaceField;
    QPushButton* replaceClearBtn;
    QPushButton* replaceBtn;
    QPushButton* replaceAllBtn;
    QCheckBox* caseSensitive;
    QCheckBox* wholeWords;
};

} // namespace nsModFindReplace

#endif // FINDREPLACEWIDGET_H
