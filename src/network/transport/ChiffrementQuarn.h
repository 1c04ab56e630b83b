// Scrambled passwords and logins.
//
// Passwords and logins are kept, stored and exchanged in a scrambled form,
// never in clear: a block of 4 seed bytes followed by the scrambled area.
// The area is the UTF-8 bytes of the text followed by n bytes of value n
// (1 to 16) up to the next multiple of 16 above the text's length, so that a
// block is 4 + 16 × (length div 16 + 1) bytes. The scrambler XORs the area,
// as 16-bit little-endian words, with a keystream of our own generator keyed
// by the seed; scrambling and unscrambling are the same operation.
//
// The form is reversible on purpose (change orders and settings carry the
// value itself); it hides values from a casual look, not from someone who
// has the program. Files that hold such values are readable by the service
// only. Clear texts never go to traces, messages or exceptions, and the
// clear bytes made while scrambling or unscrambling are wiped before they
// are released.
//
// The older fixed-size form: 4 seed bytes, then the scrambled UTF-16 text
// padded with zeros, 28 bytes for a password (12 characters), 68 for a login
// (32 characters); it is read only.
//
// Seeds and permutations come from the system's cryptographic generator.
// Threads: any.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/serialisation/ValeursChiffrees.h"

namespace ks {

// Sizes of the forms.
inline constexpr int32_t TailleGraineQuarn = 4;
inline constexpr int32_t TailleMotDePasseV1 = 28;
inline constexpr int32_t TailleLoginV1 = 68;

// XOR of ATaille bytes of ASource (16-bit words) with the keystream keyed by
// the ATailleClef bytes of AClef, into ADestination (which may be ASource).
// ERangeError "La mémoire tampon de chiffrement doit être de taille paire"
// when ATaille is odd.
void Brouiller(const void* ASource, void* ADestination, int32_t ATaille, int32_t ATailleClef, const void* AClef);

// The block of AOctets (a fresh seed each time); of the UTF-8 bytes of AChaine.
void ChiffrerOctets(const QByteArray& AOctets, QByteArray& ABloc);
void ChiffrerChaine(const QString& AChaine, QByteArray& ABloc);
// The bytes (text) of a block; false, the output empty, when the block's
// length or padding is not that of the form.
bool TryDechiffrerOctets(const QByteArray& ABloc, QByteArray& AOctets);
bool TryDechiffrerChaine(const QByteArray& ABloc, QString& AChaine);
// The same, raising Exception "Erreur de déchiffrement." on failure
// (ValeursChiffrees.h, like the records of logins and passwords).
QByteArray DechiffrerOctets(const QByteArray& ABloc);
QString DechiffrerChaine(const QByteArray& ABloc);

// The older form. DechiffrerTamponV1 unscrambles the ATaille − 4 bytes after
// the seed into ADestination; false, nothing written, when ATaille is below
// 6 or odd, or ADestination holds fewer bytes. DechiffrerChaineV1 answers
// the text up to its first zero character; false, the text empty, for a
// block of another size than 28 or 68.
bool DechiffrerTamponV1(const void* ABloc, int32_t ATaille, void* ADestination, int32_t ATailleDestination);
bool DechiffrerChaineV1(const void* ABloc, int32_t ATaille, QString& AChaine);

// A fresh 32-bit random value.
uint32_t NouvelleGraine();
// The integers 0 to ANombre − 1 in random order (empty for ANombre <= 0).
void PermutationAleatoire(int32_t ANombre, std::vector<int32_t>& APermutation);

// The transport's cipher of the values (ValeursChiffrees.h): the blocks above.
// InitialiserNetwork installs it.
IChiffreurValeurs& ChiffreurQuarn();

}  // namespace ks
