// The one way the program waits for something while its main loop keeps
// turning (a synchronous order's answer, a peer's acknowledgement): every
// such wait goes through AttendreConditionEnTraitantMessages, so that each stops when
// the application terminates and a test can end it by setting its condition
// from a message.
//
// Threads: the main thread.
#pragma once

#include <functional>

namespace ks {

// Handles the program's messages (TBouclePrincipale::TraiterMessageOuAttendre:
// one message, or the idle step and a wait for the next one) until AFini
// answers true (answers true) or the application terminates (answers
// false). AFini is asked before each message. What a message raises goes on.
bool AttendreConditionEnTraitantMessages(const std::function<bool()>& AFini);

}  // namespace ks
