#pragma once
// The settings window without a toolkit: its controls with their captions, positions and
// sizes (pixels at 96 pixels per inch, within their parent), the focus order, the access keys,
// the default and cancel buttons and the controls that "Bin" enables. Every front end builds
// the window from this one description.

#include "platform/Cp1250Literal.h"
#include "ui/Geometry.h"

#include <array>
#include <string_view>

namespace dbs {

enum class ControlKind { Label, Panel, Button, GroupBox, Edit, PasswordEdit, SpinEdit };

// The pictures of the window's buttons; the message window's "&Ano" shares the tick.
enum class ButtonPicture { None, Tick, RedCross, QuestionMark };

struct ControlLayout {
    std::string_view name; // the component's name in the suite's documents
    ControlKind kind;
    const ControlLayout* parent; // nullptr: the window itself
    Rect rect;                   // within the parent
    Cp1250Literal caption;
    const ControlLayout* accessTarget = nullptr; // a label's access key moves the focus there
    ButtonPicture picture = ButtonPicture::None;
};

inline constexpr Cp1250Literal kSettingsWindowCaption = "Nastavení databáze"_cp;
inline constexpr Size kSettingsWindowClient{327, 320};
// The pictures of the buttons are square, this many pixels a side.
inline constexpr int kButtonPictureSize = 18;

inline constexpr ControlLayout kGroupBox1{
    "GroupBox1", ControlKind::GroupBox, nullptr, {15, 16, 297, 129}, " Databáze: "_cp};
inline constexpr ControlLayout kEdit_Host{
    "Edit_Host", ControlKind::Edit, &kGroupBox1, {85, 20, 200, 21}, ""_cp};
inline constexpr ControlLayout kEdit_User{
    "Edit_User", ControlKind::Edit, &kGroupBox1, {85, 44, 200, 21}, ""_cp};
inline constexpr ControlLayout kEdit_Password{
    "Edit_Password", ControlKind::PasswordEdit, &kGroupBox1, {85, 68, 200, 21}, ""_cp};
inline constexpr ControlLayout kEdit_Name{
    "Edit_Name", ControlKind::Edit, &kGroupBox1, {85, 92, 200, 21}, ""_cp};
inline constexpr ControlLayout kLabel1{"Label1",         ControlKind::Label, &kGroupBox1,
                                       {12, 24, 25, 13}, "&Host:"_cp,        &kEdit_Host};
inline constexpr ControlLayout kLabel2{"Label2",         ControlKind::Label, &kGroupBox1,
                                       {12, 48, 25, 13}, "&User:"_cp,        &kEdit_User};
inline constexpr ControlLayout kLabel3{"Label3",         ControlKind::Label, &kGroupBox1,
                                       {12, 72, 49, 13}, "&Password:"_cp,    &kEdit_Password};
inline constexpr ControlLayout kLabel4{"Label4",         ControlKind::Label, &kGroupBox1,
                                       {12, 96, 31, 13}, "&Name:"_cp,        &kEdit_Name};

inline constexpr ControlLayout kSpinEdit1{
    "SpinEdit1", ControlKind::SpinEdit, nullptr, {222, 188, 90, 22}, ""_cp};
inline constexpr ControlLayout kSpinEdit2{
    "SpinEdit2", ControlKind::SpinEdit, nullptr, {222, 228, 90, 22}, ""_cp};
inline constexpr ControlLayout kLabel5{"Label5",
                                       ControlKind::Label,
                                       nullptr,
                                       {15, 192, 171, 13},
                                       "M&ax. velikost segmentu souboru (B):"_cp,
                                       &kSpinEdit1};
inline constexpr ControlLayout kLabel6{
    "Label6", ControlKind::Label, nullptr, {15, 208, 99, 13}, "(před uu-kódováním)"_cp};
inline constexpr ControlLayout kLabel7{"Label7",
                                       ControlKind::Label,
                                       nullptr,
                                       {15, 232, 180, 13},
                                       "Min. &velikost souboru pro zipování (B):"_cp,
                                       &kSpinEdit2};

inline constexpr ControlLayout kBitBtn_Test_Pripojeni{
    "BitBtn_Test_Pripojeni",    ControlKind::Button,  nullptr,
    {126, 152, 100, 25},        "&Test připojení"_cp, nullptr,
    ButtonPicture::QuestionMark};

// Aligned to the bottom edge over the full width.
inline constexpr ControlLayout kPanel1{
    "Panel1", ControlKind::Panel, nullptr, {0, 279, 327, 41}, ""_cp};
inline constexpr ControlLayout kBitBtn_Ok{
    "BitBtn_Ok", ControlKind::Button, &kPanel1, {74, 8, 75, 25}, "&OK"_cp,
    nullptr,     ButtonPicture::Tick};
inline constexpr ControlLayout kBitBtn_Storno{"BitBtn_Storno",        ControlKind::Button, &kPanel1,
                                              {178, 8, 75, 25},       "&Storno"_cp,        nullptr,
                                              ButtonPicture::RedCross};

// Every control, parents before their children.
inline constexpr std::array<const ControlLayout*, 18> kSettingsControls{
    &kGroupBox1, &kLabel1,    &kLabel2,        &kLabel3,    &kLabel4,
    &kEdit_Host, &kEdit_User, &kEdit_Password, &kEdit_Name, &kLabel5,
    &kLabel6,    &kLabel7,    &kSpinEdit1,     &kSpinEdit2, &kBitBtn_Test_Pripojeni,
    &kPanel1,    &kBitBtn_Ok, &kBitBtn_Storno};

// Tab goes this way round; disabled controls are skipped. The first has the focus when the
// window is shown.
inline constexpr std::array<const ControlLayout*, 9> kSettingsFocusOrder{
    &kEdit_Host, &kEdit_User,     &kEdit_Password,        &kEdit_Name, &kSpinEdit1, &kSpinEdit2,
    &kBitBtn_Ok, &kBitBtn_Storno, &kBitBtn_Test_Pripojeni};

// Enter (where the focus is on no button) and Esc.
inline constexpr const ControlLayout* kSettingsDefaultButton = &kBitBtn_Ok;
inline constexpr const ControlLayout* kSettingsCancelButton = &kBitBtn_Storno;

// Enabled only when the application INI file's "Bin" is on.
inline constexpr std::array<const ControlLayout*, 5> kBinControls{&kLabel5, &kLabel6, &kLabel7,
                                                                  &kSpinEdit1, &kSpinEdit2};

// The control's rectangle within the window's client area.
constexpr Rect WindowRect(const ControlLayout& control) {
    Rect rect = control.rect;
    for (const ControlLayout* parent = control.parent; parent != nullptr; parent = parent->parent) {
        rect.left += parent->rect.left;
        rect.top += parent->rect.top;
    }
    return rect;
}

} // namespace dbs
