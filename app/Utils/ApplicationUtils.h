#pragma once
// Ending the application. Nothing is saved on the way out: every change was saved or sent when
// it was made.
namespace ApplicationUtils {

void Quit();
void Quit(int code);

} // namespace ApplicationUtils
