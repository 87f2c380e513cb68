#pragma once
// The patch screen's two records: what the screen computed for this frame,
// and the hit boxes the drawing hands back.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {

// Filled by the patch screen every frame. Texts are already formatted; the
// layouts add only their own labels.
struct LauncherView {
  int32_t phase = 0;  // 0 checking, 1 downloading, 2 failed, 3 ready, 4 ready, leaving by itself
  float totalProgress = 0;
  int32_t verifiedFiles = 0;
  int32_t filesToVerify = 0;  // below 1 while the manifest is not known
  float fileProgress = 0;
  std::u32string totalPercent;
  std::u32string filePercent;
  std::u32string fileCount;
  std::u32string sizeText;
  std::u32string doneSize;
  std::u32string totalSize;
  std::u32string speed;
  std::u32string timeLeft;
  bool updatingProgram = false;
  bool noConnection = true;  // the failure came before a manifest was taken
  std::u32string errorText;
  int32_t retrySeconds = 0;
  float retryElapsed = 0;  // 0..1
  bool usingOldData = false;
  std::u32string buildText;
  bool newsListOpen = false;
  int32_t openItem = -1;
  float sheetScroll = 0;  // design units
  bool newsLoading = true;
  int32_t unreadCount = 0;
  int32_t readDate = 0;                // the read mark when the list was opened
  float pointerX = -1, pointerY = -1;  // pixels; -1 when there is none
  double time = 0;
};

// Written by the drawing; boxes in pixels, a zero box is never hit.
struct LauncherButtons {
  Box retry;
  Box play;
  Box newsHeader;
  Box closeList;
  Box sheetClose;
  Box sheetClose2;
  Box sheetLink;
  Box sheetBody;
  std::vector<Box> news;   // one per drawn item, in item order
  float sheetContent = 0;  // design units: the whole wrapped body
  float sheetVisible = 0;  // design units: the body area
  float scale = 1;
  bool phone = false;
};

}  // namespace r6m
