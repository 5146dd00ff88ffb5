// The about box: one instance, shown not modally, on top of the other windows until OK.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TAboutBox1 : public QDialog {
    Q_OBJECT
public:
    // helpFile: the configured help file, named on the box.
    explicit TAboutBox1(const QString &helpFile, QWidget *parent = nullptr);

    void OKButtonClick();

    QLabel *ProgramIcon = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *Copyright = nullptr;
    QLabel *Comments = nullptr;
    QLabel *HelpLocation = nullptr;
    QPushButton *OKButton = nullptr;

protected:
    // Centred on the screen the first time it is shown, then where the user leaves it.
    void showEvent(QShowEvent *event) override;

private:
    bool m_placed = false;
};
