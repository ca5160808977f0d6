#pragma once
// The texts CardWatch shows in its message boxes and menu items (Shift-JIS at run time).
namespace cw::msg {
inline constexpr char kLibraryMissing[] = "ORIVEL50.DLLがみつかりません";
inline constexpr char kQuitOrivel[] = "ORIVELが起動中であれば終了して下さい";
inline constexpr char kBadRecord[] = "レコード指定が間違ってます";
inline constexpr char kEnterMark[] = "受領マークを入力して下さい";
inline constexpr char kUpdatedPattern[] = "%d個のQSLカード受領を更新しました";
inline constexpr char kNotUpdatedPattern[] = "%d個のQSLカード受領を更新できませんでした";
// The folder picker's title, where the library was not found.
inline constexpr char kChooseOrivelFolder[] = "ORIVELのフォルダを選んで下さい";
inline constexpr char kOrivelNotRunning[] = "ORIVELが起動していません";
inline constexpr char kOrivelNotResponding[] = "ORIVELが応答しません";
inline constexpr char kLogChangedSinceSearch[] = "検索の後でログが変更されています。もう一度検索して下さい";
inline constexpr char kUnreadableRecordPattern[] = "レコード%dが読めないため、検索をそこで終えました";
inline constexpr char kJournalUnwritable[] = "更新記録ファイルに書き込めません";
// ...and what the failed write left in it could not be taken off again: the
// journal now ends in a batch that never wrote, which undo would offer first.
inline constexpr char kJournalUnwritableLeftOver[] =
    "更新記録ファイルに書き込めません。書きかけの記録を消せなかったため、その前の更新は取り消せません";
// The update named by when it was written (local month/day hour:minute), its count and its mark.
inline constexpr char kUndoAskPattern[] = "%s に書き込んだ%d個の受領マーク（%c）を取り消しますか";
// The last update was cut short (a crash): its marks may or may not be in the log.
inline constexpr char kUndoCutAskPattern[] =
    "前回の更新（%s、マーク%c）は途中で終わっています。書き込まれた可能性のある%d個の受領マークを取り消しますか";
// The last undo was cut short: the rest of the update is still to be taken back.
inline constexpr char kUndoFinishAskPattern[] =
    "前回の取り消しは途中で終わっています。残っている可能性のある%d個の受領マークを取り消しますか";
inline constexpr char kUndonePattern[] = "%d個の受領マークを取り消しました";
inline constexpr char kNotUndonePattern[] = "%d個の受領マークは取り消せませんでした";
// The system-menu item of the undo.
inline constexpr char kUndoMenuItem[] = "直前の更新を取り消す(&U)";
// A handler could not finish: no memory for it, or any other fault inside the program.
inline constexpr char kOutOfMemory[] = "メモリが足りないため、処理を最後まで行えませんでした";
inline constexpr char kInternalError[] = "内部エラーのため、処理を最後まで行えませんでした";
inline constexpr char kRowCapPattern[] = "表示は5000件までです。続きは開始レコード番号%dから検索して下さい";
// The find box's status line.
inline constexpr char kCallNotFound[] = "見つかりません";
inline constexpr char kAllMatchesTicked[] = "該当する行はすべてチェック済みです";
// ...and why a call that no row holds is not listed: record, date, mark.
inline constexpr char kReceivedContactPattern[] = "受領済みです（No %d  %s  マーク%c）";
inline constexpr char kNMarkedContactPattern[] = "Nマークの交信です（No %d  %s）";
inline constexpr char kMoreContactsPattern[] = "ほか%d件";
inline constexpr char kNotInRecordsReadPattern[] = "ログにありません（No %d～%d を検索）";
// ...where the search began after record 1 or stopped at the row cap: the
// call may be in the records it did not read.
inline constexpr char kNotInRangeSearchedPattern[] = "検索した範囲にありません（No %d～%d を検索）";
// The find box's lines under its edit box: the contact Enter will tick (No,
// date, time, band), and the station's latest received contact (No, date,
// mark), followed by kMoreContactsPattern when it has more.
inline constexpr char kNextTickPattern[] = "Enterで No %d（%s %s %s）にチェックを付けます";
inline constexpr char kStationReceivedPattern[] = "この局の受領済み: No %d（%s マーク%c）";
// The list's context menu, and the name a screen reader gives the list.
inline constexpr char kMenuHandOver[] = "ORIVELに送る(&S)";
inline constexpr char kMenuTick[] = "チェックを付ける(&K)";
inline constexpr char kMenuUntick[] = "チェックを外す(&N)";
inline constexpr char kMenuSelectAll[] = "すべて選択(&A)\tCtrl+A";
inline constexpr char kMenuCopy[] = "コピー(&C)\tCtrl+C";
inline constexpr char kMenuSort[] = "並べ替え(&O)";
inline constexpr char kMenuFind[] = "コール検索(&F)...";
inline constexpr char kMenuUpdate[] = "データ更新(&D)";
inline constexpr char kListName[] = "未受領QSLカード一覧";
// A folder key of the settings file that cannot serve, reported at start
// with the key's name and value; ORIVEL's folder is then asked for.
inline constexpr char kFolderKeyTooLongPattern[] = "設定ファイルの%sが長すぎるため使えません(259バイトまで): %s";
inline constexpr char kFolderKeyNoFolderPattern[] = "設定ファイルの%sのフォルダがありません: %s";
// A picked folder refused: what it lacks, and the folder.
inline constexpr char kFolderWithoutLibraryPattern[] = "このフォルダにはORIVEL50.DLLがありません: %s";
inline constexpr char kFolderLogHeldPattern[] = "このフォルダのログを開けません。ORIVELが起動中であれば終了して下さい: %s";
// A picked folder whose path the settings file could not hold.
inline constexpr char kFolderPathTooLong[] = "フォルダのパスが長すぎます(259バイトまで)。別のフォルダを選んで下さい";
// The picked folder serves this run, but could not be written to the settings
// file: what the next start does instead.
inline constexpr char kFolderUnsavedOldFolderPattern[] =
    "ORIVELのフォルダを設定ファイルに書き込めませんでした。今回はこのフォルダを使いますが、次回の起動では前のフォルダ(%s)を開きます";
inline constexpr char kFolderUnsavedAskAgain[] =
    "ORIVELのフォルダを設定ファイルに書き込めませんでした。今回はこのフォルダを使いますが、次回の起動ではもう一度フォルダを選んで下さい";
// Ticks not yet written, before a new search or closing drops them.
inline constexpr char kDiscardTicksAskPattern[] = "チェックした%d件はまだ書き込まれていません。破棄しますか";
// Enter in the find box with a text that only begins a call.
inline constexpr char kTypeWholeCall[] = "コールサインを最後まで入力して下さい";
// Enter ticked a contact: its call, No, date and band, and the ticks so far.
inline constexpr char kContactTickedPattern[] = "%s（No %s %s %s）にチェックを付けました（チェック済み %d件）";
// ...and, after a search of the whole log, what its card newly confirms for the awards.
inline constexpr char kNewAwardsPattern[] = "（新: %s）";
// Ticking rows from a file of electronic confirmations (ADIF).
inline constexpr char kConfirmFileMenuItem[] = "確認ファイルからチェック(&L)...\tCtrl+L";
inline constexpr char kConfirmFileTitle[] = "確認ファイルを選んで下さい";
inline constexpr char kConfirmFileFilter[] = "ADIF ファイル (*.adi;*.adif)";
inline constexpr char kSearchFirst[] = "先に検索して下さい";
inline constexpr char kConfirmFileUnreadable[] = "確認ファイルを読めません";
inline constexpr char kConfirmFileTooLarge[] = "確認ファイルが大きすぎます";
// The log's time zone, asked once: Yes is JST, No is UTC.
inline constexpr char kAskLogTimeZone[] = "ログの時刻: 日本時間 (JST) / UTC";
inline constexpr char kAskLogTimeZoneHint[] = "ログの時刻が日本時間なら「はい」、UTC なら「いいえ」を押して下さい";
// The report of a confirmation file.
inline constexpr char kConfirmReportHeadlinePattern[] = "確認%d件を読み、%d件の行にチェックを付けました";
inline constexpr char kConfirmReadPattern[] = "読んだ確認: %d件";
inline constexpr char kConfirmTickedPattern[] = "チェックを付けた行: %d件";
inline constexpr char kConfirmKnownPattern[] = "チェック済みか一覧にない交信 (受領済み、Nマーク): %d件";
inline constexpr char kConfirmUnmatchedPattern[] = "どの行とも合わない確認: %d件";
inline constexpr char kConfirmUnreadablePattern[] = "読めない記録 (コール、日付、時刻のないもの): %d件";
inline constexpr char kConfirmDamagedPattern[] = "ファイルが壊れているため、%dバイト目の手前までを読みました";
// After a search of the whole log: what the rows the file ticked newly confirm.
inline constexpr char kConfirmNewAwardsPattern[] = "新しく確認できるもの: DXCC %d, WAJA %d, JCC %d, JCG %d";
inline constexpr char kConfirmRangePattern[] = "一覧は No %d～%d を検索した結果です。その外の交信は「ログにありません」になります";
// The same, when the search began after record 1 or stopped at the row cap.
inline constexpr char kConfirmPartRangePattern[] =
    "一覧は No %d～%d を検索した結果です。その外の交信は「検索した範囲にありません」になります";
inline constexpr char kConfirmNotConfirmationsPattern[] = "確認でない記録 (受領がNのもの): %d件";
inline constexpr char kConfirmDamagedCutPattern[] =
    "ファイルが壊れているため、%dバイト目の手前までを読みました (途中で切れた記録: %d件)";
// First of all, when most unmatched confirmations lie 9 hours from a contact of their station.
inline constexpr char kConfirmZoneSlipPattern[] = "ログの時刻帯が違うかもしれません（9時間ずれた確認 %d件）";
// What was matched: the file and the service that wrote it, and the log's zone.
inline constexpr char kConfirmSourcePattern[] = "確認ファイル: %s (%s)";
inline constexpr char kConfirmZonePattern[] = "ログの時刻帯: %s として照合しました";
inline constexpr char kZoneJstName[] = "日本時間 (JST)";
inline constexpr char kZoneUtcName[] = "UTC";
inline constexpr char kConfirmTickedHeading[] = "チェックを付けた行:";
inline constexpr char kConfirmTickedColumns[] = "No\tコール\t日付\t時刻\tバンド\tモード";
inline constexpr char kConfirmCopyHint[] = "合わない確認 (Ctrl+C でコピー):";
// %s: the log's zone (JST or UTC), twice.
inline constexpr char kConfirmUnmatchedColumnsPattern[] =
    "コール\t日付 (%s)\t時刻 (%s)\t日付 (UTC)\t時刻 (UTC)\tバンド\tモード\t理由\t衛星";
// Why a confirmation matched no row.
inline constexpr char kMissNotInLog[] = "ログにありません";
inline constexpr char kMissTime[] = "時刻が違います";
inline constexpr char kMissBand[] = "バンドが違います";
inline constexpr char kMissMode[] = "モードが違います";
inline constexpr char kMissRowTimePattern[] = "ログの時刻が読めません: No %d";
// A cty.csv beside the program that could not serve, with its path: the
// program's own copy of the country file is used instead.
inline constexpr char kCountryFileUnreadablePattern[] = "cty.csvを読めないため、内蔵の国別データを使います: %s";
// The award window: standing per award, the map of Japan, the cards worth a request.
inline constexpr char kAwardMenuItem[] = "アワード状況(&W)...";
inline constexpr char kAwardDxccPattern[] = "DXCC: 確認 %d / 交信 %d";
inline constexpr char kAwardWajaPattern[] = "WAJA: 確認 %d / 47";
inline constexpr char kAwardJccPattern[] = "JCC: 確認 %d / 交信 %d";
inline constexpr char kAwardJcgPattern[] = "JCG: 確認 %d / 交信 %d";
// ...ended by what the ticked rows would add once written.
inline constexpr char kAwardTickedGainPattern[] = "（データ更新で +%d）";
inline constexpr char kAwardCountryFilePattern[] = "国別ファイル: %s";
inline constexpr char kAwardCountryFileUndated[] = "国別ファイル: 版の記載なし";
// A prefecture's state on the map, in the legend and in its tile's name.
inline constexpr char kAwardStateConfirmed[] = "確認済み";
inline constexpr char kAwardStateTicked[] = "チェックで確認";
inline constexpr char kAwardStateWorked[] = "交信のみ";
inline constexpr char kAwardStateNotWorked[] = "未交信";
inline constexpr char kAwardTileNamePattern[] = "%s: %s";
// The column of what a card would newly confirm.
inline constexpr char kAwardNewColumn[] = "新";
// The walk met a record within the log that did not read: no standing is shown.
inline constexpr char kAwardUnreadableRecordPattern[] = "レコード%dが読めないため、アワード状況を集計できませんでした";
}  // namespace cw::msg
