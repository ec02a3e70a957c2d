/*
 * Latches pause, quit and back-key requests, and delays a quit made mid-frame until FinishQuit.
 */
#include "platform/engine/application.h"

namespace tri {

void Application::SetPaused(bool paused) {
  if (paused == paused_) return;
  // Stored first, so a handler repeating the call returns at once.
  paused_ = paused;
  onPause.Invoke(paused);
}

void Application::Quit() {
  if (quit_requested_) return;
  quit_requested_ = true;
  if (!in_frame_) FinishQuit();
}

void Application::BeginFrame() {
  in_frame_ = true;
  back_down_ = back_pending_;
  back_pending_ = false;
}

void Application::EndFrame() {
  in_frame_ = false;
  back_down_ = false;
}

void Application::FinishQuit() {
  if (quit_done_) return;
  // Handlers already see quitDone() as true.
  quit_done_ = true;
  onQuit.Invoke();
}

}  // namespace tri
