#pragma once
// The application object: its start-up runs the main dialog, then the program ends.
#include "framework/app_base.h"

class CCardWatchApp : public cw::CWinAppBase {
 public:
  BOOL InitInstance() override;
  bool OnCommand(cw::Message& m) override;

 private:
  static const cw::MessageEntry<CCardWatchApp> kMessageMap[];
};

extern CCardWatchApp theApp;
