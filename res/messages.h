#pragma once
// The texts CardWatch shows in its message boxes (Shift-JIS at run time).
namespace cw::msg {
inline constexpr char kLibraryMissing[] = "ORIVEL50.DLLがみつかりません";
inline constexpr char kQuitOrivel[] = "ORIVELが起動中であれば終了して下さい";
inline constexpr char kBadRecord[] = "レコード指定が間違ってます";
inline constexpr char kEnterMark[] = "受領マークを入力して下さい";
inline constexpr char kUpdatedPattern[] = "%d個のQSLカード受領を更新しました";
inline constexpr char kNotUpdatedPattern[] = "%d個のQSLカード受領を更新できませんでした";
inline constexpr char kOrivelNotRunning[] = "ORIVELが起動していません";
inline constexpr char kRowCapPattern[] = "表示は5000件までです。続きは開始レコード番号%dから検索して下さい";
// The find box's status line.
inline constexpr char kCallNotFound[] = "見つかりません";
inline constexpr char kAllMatchesTicked[] = "該当する行はすべてチェック済みです";
inline constexpr char kCallTickedPattern[] = "%s をチェックしました（チェック済み %d件）";
}  // namespace cw::msg
