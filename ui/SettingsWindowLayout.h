#pragma once
// The settings window without a toolkit: its controls with their captions, positions and
// sizes (pixels at 96 pixels per inch, within their parent), the focus order, the access keys,
// the default and cancel buttons and the controls that "Bin" enables. Every front end builds
// the window from this one description.

#include "platform/Cp1250Literal.h"
#include "ui/Geometry.h"
#include "ui/PictureShapes.h"

#include <array>
#include <string_view>

namespace dbs {

enum class ControlKind { Label, Panel, Button, GroupBox, Edit, PasswordEdit, SpinEdit };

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

inline constexpr ControlLayout kDatabaseGroup{
    "GroupBox1", ControlKind::GroupBox, nullptr, {15, 16, 297, 129}, " Databáze: "_cp};
inline constexpr ControlLayout kEdit_Host{
    "Edit_Host", ControlKind::Edit, &kDatabaseGroup, {85, 20, 200, 21}, ""_cp};
inline constexpr ControlLayout kEdit_User{
    "Edit_User", ControlKind::Edit, &kDatabaseGroup, {85, 44, 200, 21}, ""_cp};
inline constexpr ControlLayout kEdit_Password{
    "Edit_Password", ControlKind::PasswordEdit, &kDatabaseGroup, {85, 68, 200, 21}, ""_cp};
inline constexpr ControlLayout kEdit_Name{
    "Edit_Name", ControlKind::Edit, &kDatabaseGroup, {85, 92, 200, 21}, ""_cp};
inline constexpr ControlLayout kHostLabel{"Label1",         ControlKind::Label, &kDatabaseGroup,
                                          {12, 24, 25, 13}, "&Host:"_cp,        &kEdit_Host};
inline constexpr ControlLayout kUserLabel{"Label2",         ControlKind::Label, &kDatabaseGroup,
                                          {12, 48, 25, 13}, "&User:"_cp,        &kEdit_User};
inline constexpr ControlLayout kPasswordLabel{"Label3",        ControlKind::Label,
                                              &kDatabaseGroup, {12, 72, 49, 13},
                                              "&Password:"_cp, &kEdit_Password};
inline constexpr ControlLayout kNameLabel{"Label4",         ControlKind::Label, &kDatabaseGroup,
                                          {12, 96, 31, 13}, "&Name:"_cp,        &kEdit_Name};

inline constexpr ControlLayout kSegmentSizeEdit{
    "SpinEdit1", ControlKind::SpinEdit, nullptr, {222, 188, 90, 22}, ""_cp};
inline constexpr ControlLayout kZipSizeEdit{
    "SpinEdit2", ControlKind::SpinEdit, nullptr, {222, 228, 90, 22}, ""_cp};
inline constexpr ControlLayout kSegmentSizeLabel{"Label5",
                                                 ControlKind::Label,
                                                 nullptr,
                                                 {15, 192, 171, 13},
                                                 "M&ax. velikost segmentu souboru (B):"_cp,
                                                 &kSegmentSizeEdit};
inline constexpr ControlLayout kSegmentSizeNote{
    "Label6", ControlKind::Label, nullptr, {15, 208, 99, 13}, "(před uu-kódováním)"_cp};
inline constexpr ControlLayout kZipSizeLabel{"Label7",
                                             ControlKind::Label,
                                             nullptr,
                                             {15, 232, 180, 13},
                                             "Min. &velikost souboru pro zipování (B):"_cp,
                                             &kZipSizeEdit};

inline constexpr ControlLayout kBitBtn_Test_Pripojeni{
    "BitBtn_Test_Pripojeni",    ControlKind::Button,  nullptr,
    {126, 152, 100, 25},        "&Test připojení"_cp, nullptr,
    ButtonPicture::QuestionMark};

// Aligned to the bottom edge over the full width.
inline constexpr ControlLayout kButtonPanel{
    "Panel1", ControlKind::Panel, nullptr, {0, 279, 327, 41}, ""_cp};
inline constexpr ControlLayout kBitBtn_Ok{
    "BitBtn_Ok", ControlKind::Button, &kButtonPanel, {74, 8, 75, 25}, "&OK"_cp,
    nullptr,     ButtonPicture::Tick};
inline constexpr ControlLayout kBitBtn_Storno{
    "BitBtn_Storno", ControlKind::Button,    &kButtonPanel, {178, 8, 75, 25}, "&Storno"_cp,
    nullptr,         ButtonPicture::RedCross};

// Every control, parents before their children.
inline constexpr std::array<const ControlLayout*, 18> kSettingsControls{
    &kDatabaseGroup,   &kHostLabel,    &kUserLabel,       &kPasswordLabel, &kNameLabel,
    &kEdit_Host,       &kEdit_User,    &kEdit_Password,   &kEdit_Name,     &kSegmentSizeLabel,
    &kSegmentSizeNote, &kZipSizeLabel, &kSegmentSizeEdit, &kZipSizeEdit,   &kBitBtn_Test_Pripojeni,
    &kButtonPanel,     &kBitBtn_Ok,    &kBitBtn_Storno};

// Tab goes this way round; disabled controls are skipped. The first has the focus when the
// window is shown.
inline constexpr std::array<const ControlLayout*, 9> kSettingsFocusOrder{
    &kEdit_Host, &kEdit_User,       &kEdit_Password,
    &kEdit_Name, &kSegmentSizeEdit, &kZipSizeEdit,
    &kBitBtn_Ok, &kBitBtn_Storno,   &kBitBtn_Test_Pripojeni};

// Enter (where the focus is on no button) and Esc.
inline constexpr const ControlLayout* kSettingsDefaultButton = &kBitBtn_Ok;
inline constexpr const ControlLayout* kSettingsCancelButton = &kBitBtn_Storno;

// Enabled only when the application INI file's "Bin" is on.
inline constexpr std::array<const ControlLayout*, 5> kBinControls{
    &kSegmentSizeLabel, &kSegmentSizeNote, &kZipSizeLabel, &kSegmentSizeEdit, &kZipSizeEdit};

// The fields whose values the database INI file holds.
inline constexpr std::array<const ControlLayout*, 5> kDatabaseIniFields{
    &kEdit_Host, &kEdit_User, &kEdit_Name, &kSegmentSizeEdit, &kZipSizeEdit};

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
