// Grading values and the small routines that marks, averages, scales and
// coefficients share; the dated occurrence of a course and the comparison of
// reals that the teachers' lesson cache sorts with; a student's contribution
// state and its label.
//
// A grading value is 16 bits: the whole part in the high byte (bits 8 to 14
// when the value is signed, bit 15 then being the sign; bits 8 to 15 when
// it is not) and the hundredths, 0 to 99, in the low byte. Read as a signed
// 16-bit number, -7 to -1 (FFF9 to FFFF) are the codes of a mark, not
// numbers; 65534 (FFFE) is "no value". So 12.50 is 12 x 256 + 50 = 3122, and
// -2.50 is 562 with bit 15 set (33330).
//
// The division and the conversion from a real never answer 100 hundredths
// (which would read as a whole number of 0 plus 100, below the next whole
// number): the hundredths carry into the whole part.
//
// Threads: values and pure functions.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/TypesDeBase.h"
#include "core/types/TypeInfo.h"

namespace ks {

// "No value".
inline constexpr uint16_t ValeurNoteAucune = 65534;

// False for the codes -7 to -1, true for any other value.
bool EstValeurNote(int16_t AValeur);
// AValeur = ACentiemes + AEntier x 256.
void ComposerValeurNote(uint8_t AEntier, int16_t ACentiemes, uint16_t& AValeur);
// AEntier = bits 8 to 15, ACentiemes = the low byte.
void DecomposerValeurNote(int16_t AValeur, uint16_t& AEntier, uint16_t& ACentiemes);
// AValeur with bit 15 set.
uint16_t ValeurNoteNegative(uint16_t AValeur);
// AValeur with bit 15 cleared.
uint16_t ValeurNoteAbsolue(uint16_t AValeur);
// 0 for the codes -7 to -1; -1 for any other value with bit 15 set; 1 otherwise.
int8_t SigneValeurNote(int16_t AValeur);
// Bits 8 to 15.
uint16_t PartieEntiereValeurNote(uint16_t AValeur);
// The low byte.
uint16_t CentiemesValeurNote(uint16_t AValeur);
// AValeur = ACentiemes + AEntier x 256.
void ComposerValeurNoteEntier(int32_t AEntier, int32_t ACentiemes, int32_t& AValeur);
// AValeur shifted right by 8 bits.
uint32_t PartieEntiereValeurNoteEntier(uint32_t AValeur);
// The low byte.
uint8_t CentiemesValeurNoteEntier(uint32_t AValeur);
// AValeur / ADiviseur as a grading value: 65534 for 0, AValeur for 1;
// otherwise the whole part divided, and the hundredths of the quotient to
// the nearest, halves up (hundredths that reach 100 carry). Half of a scale
// S is DiviserValeurNote(S x 256, 2): 10.00 for 20, 7.50 for 15.
int32_t DiviserValeurNote(int32_t AValeur, uint16_t ADiviseur);
// (whole + hundredths / 100) of the value without its sign bit, times
// SigneValeurNote: 0 for the codes and for 65534.
double ValeurNoteEnReel(int16_t AValeur);
// x as a grading value: the whole part of |x| (taken as a byte), its
// hundredths truncated with a margin of 0.01 (TronqueAvecMarge), bit 15 set
// when x is below 0. 0 for a value that is not finite.
int16_t ReelEnValeurNote(double x);
// Whole (bits 8 to 15) + hundredths / 100, no sign.
double ValeurNoteNonSigneeEnReel(uint32_t AValeur);
// A mark proper and well formed: not one of the codes (FFF9 to FFFF) and
// hundredths 0 to 99.
bool EstNoteBienFormee(uint16_t AValeur);
// Whether the mark ANote lies above the maximum AMaximum: compared by high
// byte (the sign bit with the whole part), then by hundredths. So a
// negative mark is above any maximum, and the no-mark code as a maximum
// lets every mark through. False for the codes, whatever the maximum.
bool NoteAuDessusDuMaximum(uint16_t ANote, uint16_t AMaximum);

// One dated occurrence of a course: its date and time, the course (an
// article of the courses table) and the week of the occurrence.
struct TypeSeanceAvecDate {
  TDateTime DateEtHeure = 0;
  uint32_t NumeroCours = 0;
  int32_t NumeroSemaine = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeSeanceAvecDate)

// -1, 0 or 1 as *A is below, equal to or above *B.
int32_t ComparerDoubles(const double* A, const double* B);

// Whether a student pays the contribution: not said, yes, no.
enum class TypeCotisation : uint8_t { TC_Sans, TC_Oui, TC_Non };
KS_TYPE_ENUM(TypeCotisation, TC_Sans, TC_Oui, TC_Non)

// TC_Sans an empty text, TC_Oui "Oui", TC_Non "Non" (the program's texts);
// empty for any other value.
QString CotisationEnLibelle(TypeCotisation ACotisation);

}  // namespace ks
