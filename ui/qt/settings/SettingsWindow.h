#pragma once
// The settings window: the database settings of the main application, read when the window
// is created, tested on demand, and written back by OK after a confirmation.

#include "settings/SettingsModel.h"
#include "ui/SettingsWindowLayout.h"

#include <QDialog>
#include <array>
#include <string>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dbs {

class NumberSpinEdit;

class TForm1 : public QDialog {
    Q_OBJECT
public:
    // programFile: the full path of the program; its directory holds the settings files.
    TForm1(const std::string& launchCommand, const std::string& programFile,
           QWidget* parent = nullptr);

    // The components, by the names the suite's documents give them.
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QFrame* Panel1 = nullptr;
    QPushButton* BitBtn_Ok = nullptr;
    QPushButton* BitBtn_Storno = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit_Host = nullptr;
    QLineEdit* Edit_User = nullptr;
    QLineEdit* Edit_Password = nullptr;
    QLineEdit* Edit_Name = nullptr;
    NumberSpinEdit* SpinEdit1 = nullptr;
    NumberSpinEdit* SpinEdit2 = nullptr;
    QPushButton* BitBtn_Test_Pripojeni = nullptr;

    // The program's first argument: started after OK.
    std::string LaunchCommand;

    void FormCreate();
    void Edit_NameChange();
    void BitBtn_Test_PripojeniClick();
    void BitBtn_OkClick();
    void BitBtn_StornoClick();

    // The settings as read when the window was created, with the fields' values of the last OK.
    const Settings& CurrentSettings() const { return settings_; }

protected:
    // Esc and the close box close the window as Storno does.
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateComponents();
    [[nodiscard]] QWidget* Component(const ControlLayout& control) const;
    template <typename Widget>
    [[nodiscard]] Widget* ComponentAs(const ControlLayout& control) const;
    // A button of the window was pressed.
    void OnButton(const ControlLayout& control);
    [[nodiscard]] DatabaseSettings FieldValues() const;

    // The components in the order of the window's description.
    std::array<QWidget*, kSettingsControls.size()> components_{};

    std::string programFile_;
    Settings settings_;
};

} // namespace dbs
