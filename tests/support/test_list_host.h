#pragma once
// A real list view (report view, check boxes, the twelve columns) in a hidden
// window, with the three boxes as plain texts: what the list operations see
// of the main window, without the dialog around it.
#include <windows.h>

#include <string>
#include <vector>

#include "qsllist/list_host.h"
#include "qsllist/sort_keys.h"

namespace cwtest {

class TestListHost : public cw::CQslListHost {
 public:
  // Each column inserted with its width from columnWidths, or 60 beyond it.
  explicit TestListHost(const std::vector<int>& columnWidths = {});
  ~TestListHost() override;
  TestListHost(const TestListHost&) = delete;
  TestListHost& operator=(const TestListHost&) = delete;

  HWND Window() const override { return list_.Handle(); }
  cw::CListView& List() override { return list_; }
  std::string StartText() override { return startText; }
  void SetStartText(const std::string& text) override { startText = text; }
  std::string MarkText() override { return markText; }
  std::string ShownCountText() override { return shownText; }
  void SetShownCountText(const std::string& text) override { shownText = text; }
  bool HideNChecked() override { return hideN; }
  cw::CSortKeys* SortKeys() override { return &sortKeys; }

  // The rows as the list holds them: each row's twelve texts.
  std::vector<std::vector<std::string>> Rows() const;
  // One column of every row, top to bottom.
  std::vector<std::string> Column(int column) const;
  // Adds a row with the given texts (column 0 first) and tick state.
  void AddRow(const std::vector<std::string>& texts, bool ticked = false);
  void Tick(int row, bool ticked = true) { list_.SetCheck(row, ticked); }
  void Select(int row, bool selected = true);

  std::string startText;
  std::string markText;
  std::string shownText;
  bool hideN = true;
  // What the search keeps for sorting, as the main dialog keeps it.
  cw::CSortKeys sortKeys;

 private:
  cw::CListView list_;
};

}  // namespace cwtest
