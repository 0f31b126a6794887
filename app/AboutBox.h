// TAboutBox: the program's name, version and purpose, from the help menu.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace dativa {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* pai = nullptr);

    QLabel* ProductName;
    QLabel* Version;
    QLabel* Explain;
    QLabel* Fabricante;
    QLabel* Ano;
    QPushButton* OKButton;
};

// Shows the about box modally and frees it.
void MostraSobre(QWidget* pai);

}  // namespace dativa
