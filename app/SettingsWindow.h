#pragma once
// The settings window: the database settings of the main application, read when the window
// is created, tested on demand, and written back by OK after a confirmation.

#include <QDialog>
#include <string>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dbs {

class NumberSpinEdit;

// The program's message windows: errors of the settings files show in the Czech message window.
void InstallMessageWindows();

class TForm1 : public QDialog {
    Q_OBJECT
public:
    // programFile: the full path of the program; its directory holds the settings files.
    TForm1(const std::string& launchCommand, const std::string& programFile,
           QWidget* parent = nullptr);

    // The components, by the names the suite's documents give them.
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QFrame* Panel1;
    QPushButton* BitBtn_Ok;
    QPushButton* BitBtn_Storno;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* Edit_Host;
    QLineEdit* Edit_User;
    QLineEdit* Edit_Password;
    QLineEdit* Edit_Name;
    NumberSpinEdit* SpinEdit1;
    NumberSpinEdit* SpinEdit2;
    QPushButton* BitBtn_Test_Pripojeni;

    // The program's first argument: started after OK.
    std::string LaunchCommand;

    void FormCreate();
    void Edit_NameChange();
    void BitBtn_Test_PripojeniClick();
    void BitBtn_OkClick();
    void BitBtn_StornoClick();

protected:
    // Esc and the close box close the window as Storno does.
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateComponents();
    [[nodiscard]] bool WriteSettings();
    void ReportIniWriteFailure(const std::string& path, int error);

    std::string programFile_;
};

} // namespace dbs
