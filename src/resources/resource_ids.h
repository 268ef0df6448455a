// Identifiers of the program's resources and commands.
#pragma once

namespace vl::res {

// Dialog templates.
inline constexpr int kIddAbout = 100;
// kIddRecord, kIddDisplay and kIddJoinClass equal the ids inside kDialog119, kDialog126 and
// kDialog127, which RegisterTemplates registers.
inline constexpr int kIddRecord = 119;
inline constexpr int kIddWorksheet = 125;
inline constexpr int kIddDisplay = 126;
inline constexpr int kIddJoinClass = 127;

// Menu and accelerator tables, application icon.
inline constexpr int kMenuMain = 128;
// The menu, the accelerator table and the icon share 128. The menu and the accelerator table live
// in separate template types, MenuTemplate and AccelTableTemplate.
inline constexpr int kAccelMain = 128;
inline constexpr int kIconMain = 128;

// Framework commands.
inline constexpr int kCmdFileNew = 57600;
inline constexpr int kCmdFileOpen = 57601;
inline constexpr int kCmdFileSave = 57603;
inline constexpr int kCmdPrintSetup = 57606;
inline constexpr int kCmdFilePrint = 57607;
inline constexpr int kCmdFilePrintDirect = 57608;
inline constexpr int kCmdFilePrintPreview = 57609;
inline constexpr int kCmdEditCopy = 57634;
inline constexpr int kCmdEditCut = 57635;
inline constexpr int kCmdEditPaste = 57637;
inline constexpr int kCmdEditUndo = 57643;
inline constexpr int kCmdNextPane = 57680;
inline constexpr int kCmdPrevPane = 57681;
inline constexpr int kCmdAppAbout = 57664;
inline constexpr int kCmdAppExit = 57665;

// The frame's own commands.
inline constexpr int kCmdPuzzle = 2768;
inline constexpr int kCmdGlossary = 32771;
inline constexpr int kCmdLevelJunior = 32787;
inline constexpr int kCmdLevelSenior = 32788;
inline constexpr int kCmdRecord = 32790;  // 学習記録
inline constexpr int kCmdWorksheet = 32791;  // "プリント作成…"
inline constexpr int kCmdReview = 32793;     // 今日の復習
inline constexpr int kCmdDisplay = 32794;    // "表示設定…"
// The frame's command values are not in numeric order: 32792 falls between kCmdWorksheet and
// kCmdReview. kMenuItems uses these constants beside literal topic numbers, so a new value must
// differ from both.
inline constexpr int kCmdJoinClass = 32792;  // "クラスに参加…"

// Strings.
inline constexpr char16_t kAppTitle[] = u"Velorin";
inline constexpr char16_t kUntitled[] = u"無題";

}  // namespace vl::res
