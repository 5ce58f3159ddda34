// The window classes of the library's own windows: registered by the application object under the
// library's module, one per kind of window so that a person inspecting the windows (and the GUI
// tests) can tell them apart. System controls (EDIT, BUTTON, COMBOBOX) are subclassed instead.
#pragma once

namespace calha::win32::window_class {

inline constexpr const wchar_t* kApplication = L"CalhaApplication";
inline constexpr const wchar_t* kForm = L"CalhaForm";
inline constexpr const wchar_t* kPanel = L"CalhaPanel";
inline constexpr const wchar_t* kToolBar = L"CalhaToolBar";
inline constexpr const wchar_t* kSpeedButton = L"CalhaSpeedButton";
inline constexpr const wchar_t* kLabel = L"CalhaLabel";
inline constexpr const wchar_t* kBevel = L"CalhaBevel";
inline constexpr const wchar_t* kRadioGroup = L"CalhaRadioGroup";
inline constexpr const wchar_t* kDataGrid = L"CalhaDataGrid";
inline constexpr const wchar_t* kReportViewer = L"CalhaReportViewer";
inline constexpr const wchar_t* kReportPage = L"CalhaReportPage";
inline constexpr const wchar_t* kReportThumbnails = L"CalhaReportThumbnails";

// Every class whose windows are our controls and forms, in registration order.
inline constexpr const wchar_t* kControls[] = {
    kForm,       kPanel,    kToolBar,      kSpeedButton, kLabel,           kBevel,
    kRadioGroup, kDataGrid, kReportViewer, kReportPage,  kReportThumbnails};

// Private messages (WM_APP + n): the keyboard work that the message hook puts in place of a
// fetched key message, run when the loop dispatches it and never inside the hook (a handler may
// open a modal form, whose loop needs the hook again); and a form's deferred release.
inline constexpr unsigned kShortcutKey = 0x8000 + 0x0C41;  // wParam: the virtual key
inline constexpr unsigned kTabKey = 0x8000 + 0x0C42;       // wParam: backwards
inline constexpr unsigned kPreviewChar = 0x8000 + 0x0C43;  // wParam, lParam: as WM_CHAR
inline constexpr unsigned kMnemonic = 0x8000 + 0x0C44;     // wParam: the character
inline constexpr unsigned kReleaseForm = 0x8000 + 0x0C45;  // wParam: the form
inline constexpr unsigned kRefocus = 0x8000 + 0x0C46;      // to a control: take the focus back

}  // namespace calha::win32::window_class
