#pragma once
// The settings window on Windows: the database settings of the main application, read when the
// window is created and written back by OK after a confirmation, drawn with the Win32 API from
// the shared description of the window.

#include "settings/SettingsModel.h"
#include "ui/FittedLayout.h"
#include "ui/win32/glue/ModalDialog.h"

#include <optional>
#include <string>

namespace dbs {

class TForm1 : public ModalDialog {
public:
    // programFile: the full path of the program; its directory holds the settings files.
    TForm1(const std::string& launchCommand, const std::string& programFile);

    // Shows the window until OK or Storno closes it.
    void Show();

    // The program's first argument: started after OK.
    std::string LaunchCommand;

    void FormCreate();
    void Edit_NameChange();
    void BitBtn_Test_PripojeniClick();
    void BitBtn_OkClick();
    void BitBtn_StornoClick();

private:
    void OnCreate() override;
    void OnButton(int id) override;
    void OnClose() override { BitBtn_StornoClick(); }
    void OnDensityChanged() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) override;

    void CreateComponents();
    HWND CreateComponent(const ControlLayout& control);
    FittedLayout FitToFonts() const;
    HWND Control(const ControlLayout& control) const;
    [[nodiscard]] DatabaseSettings FieldValues() const;

    std::string programFile_;
    Settings settings_;
    GdiObject<HFONT> boldFont_;
    // Where the controls stand in the fonts of the current density.
    std::optional<FittedLayout> layout_;
};

} // namespace dbs
