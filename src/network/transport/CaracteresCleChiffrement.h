// The fixed characters of the credential key texts of the client/server
// cipher. They are part of the key derivation: the key of a login block is
// the MD5 digest of a text built from these characters and the credentials,
// so both ends of a link (this server, its clients, the controller and the
// test controller) must use the same three characters. A peer built with
// other characters derives other keys and cannot read our blocks.
//
//   two logins:   Marqueur + lower-ASCII(login + Separateur + extended login) + Marqueur
//   four parts:   Marqueur + login + SeparateurSecondaire + password + Separateur
//                 + extended login + SeparateurSecondaire + extended password + Marqueur
//
// Control characters, so that no printable credential can imitate them.
#pragma once

namespace ks {

inline constexpr char16_t MarqueurCleChiffrement = u'\x02';
inline constexpr char16_t SeparateurCleChiffrement = u'\x1F';
inline constexpr char16_t SeparateurSecondaireCleChiffrement = u'\x1E';

}  // namespace ks
