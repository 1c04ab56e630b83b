// The text formatters: every value the serialisation framework hands over
// becomes readable text written to the stream in the formatter's encoding
// (no byte-order mark).
//
// TCustomFormateurTexte fixes the text of each value type; each write makes
// one text unit through EcrireTexte, each read takes one through LireTexte
// (empty here: descendants that read supply it). The texts, whatever the
// machine's locale:
//   Boolean "true" / "false" (read back exactly, case included) · Char the
//   character · integers in decimal, "-" in front when negative · reals in
//   the general format with 15 significant digits, "." as decimal separator,
//   no thousands separator · TDateTime "yyyy-mm-ddThh:nn:ss" (no fraction,
//   no zone; read back from any text with the six numbers in that order)
//   · string as it stands · GUID braced, upper-case hexadecimal
//   · enumerations (through Write) the name of the value.
// A header, when given, goes in front of the first text written while the
// stream is still at position 0.
//
// TFormateurTexte writes one value per line (indent, text, CR LF); a section
// writes its name as a line and indents what follows by one indent unit. It
// is for writing: its reads take empty texts, so numbers and Booleans read
// through it raise their conversion errors.
//
// Ownership and threads as TCustomFormateur: made not self-freeing, owns its
// stream when asked to (or when it made it), one thread.
#pragma once

#include "core/serialisation/CustomFormateur.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

class TCustomFormateurTexte : public TCustomFormateur {
  KS_CLASSE_DECLAREE(TCustomFormateurTexte, TCustomFormateur)
 public:
  // As TCustomFormateur, with AEntete written before the first text.
  TCustomFormateurTexte(TypeEncodageFormateur Encodage, const QString& AEntete, bool PossedeFlux, TStream* Flux);

  // Writes ATexte (the header in front when the stream is at position 0);
  // answers the bytes written, 0 for an empty text; a short write is a write
  // error (raised, or -1 without AvecExceptions).
  virtual int32_t EcrireTexte(const QString& ATexte);
  // The next text unit: here always empty, answering 0.
  virtual int32_t LireTexte(QString& ATexte);

  const QString& Entete() const { return FEntete; }
  // "." as decimal separator, nothing else: used for every real.
  const TFormatSettings& FormatSettings() const { return FFormatSettings; }

  int32_t EcrireBoolean(bool Valeur) override;
  // Exactly "true" or "false"; EConvertError otherwise.
  int32_t LireBoolean(bool& Valeur) override;
  int32_t EcrireChar(char16_t Valeur) override;
  // Exactly one character; EConvertError otherwise.
  int32_t LireChar(char16_t& Valeur) override;
  int32_t EcrireShortInt(int8_t Valeur) override;
  int32_t LireShortInt(int8_t& Valeur) override;
  int32_t EcrireSmallInt(int16_t Valeur) override;
  int32_t LireSmallInt(int16_t& Valeur) override;
  int32_t EcrireInteger(int32_t Valeur) override;
  // Integers are read as 64-bit values that must fit the type: EConvertError
  // "Débordement d'entier" otherwise.
  int32_t LireInteger(int32_t& Valeur) override;
  int32_t EcrireInt64(int64_t Valeur) override;
  int32_t LireInt64(int64_t& Valeur) override;
  int32_t EcrireByte(uint8_t Valeur) override;
  int32_t LireByte(uint8_t& Valeur) override;
  int32_t EcrireWord(uint16_t Valeur) override;
  int32_t LireWord(uint16_t& Valeur) override;
  int32_t EcrireCardinal(uint32_t Valeur) override;
  int32_t LireCardinal(uint32_t& Valeur) override;
  int32_t EcrireSingle(float Valeur) override;
  // Reals are read as Extended and narrowed: EOverflow beyond the type's range.
  int32_t LireSingle(float& Valeur) override;
  int32_t EcrireDouble(double Valeur) override;
  int32_t LireDouble(double& Valeur) override;
  int32_t EcrireExtended(Extended Valeur) override;
  int32_t LireExtended(Extended& Valeur) override;
  int32_t EcrireDateTime(TDateTime Valeur) override;
  // Six numbers of 4, 2, 2, 2, 2, 2 digits, anything else between them;
  // Exception "Mauvais format" when the text ends before them.
  int32_t LireDateTime(TDateTime& Valeur) override;
  int32_t EcrireString(const QString& Valeur) override;
  // Empties Valeur, then reads it.
  int32_t LireString(QString& Valeur) override;
  int32_t EcrireGUID(const TGUID& Valeur) override;
  int32_t LireGUID(TGUID& Valeur) override;
  // Enumerations by name (ERangeError "Erreur d'écriture dans le flux" for an
  // ordinal outside the type, "Erreur de lecture du flux" for an unknown
  // name); any other kind as TCustomFormateur.
  int32_t Write(const void* Valeur, const TTypeInfo* Type) override;
  int32_t Read(void* Valeur, const TTypeInfo* Type) override;

 private:
  // The next text unit read as a 64-bit integer, in Valeur; the read's answer.
  int32_t LireEntier64(int64_t& Valeur);
  // The same into an integer of 8 to 32 bits; EConvertError "Débordement
  // d'entier" outside its range.
  template <class T>
  int32_t LireEntierBorne(T& Valeur);

  TFormatSettings FFormatSettings;
  QString FEntete;
};

class TFormateurTexte : public TCustomFormateurTexte {
  KS_CLASSE_DECLAREE(TFormateurTexte, TCustomFormateurTexte)
 public:
  // AUniteIndentation is what each open section adds in front of the lines.
  TFormateurTexte(TypeEncodageFormateur Encodage, const QString& AUniteIndentation, const QString& AEntete, bool PossedeFlux,
                  TStream* Flux);

  // Writes the current indent, ATexte and CR LF (a line even for an empty text).
  int32_t EcrireTexte(const QString& ATexte) override;
  // Writes Nom as a line, then indents by one unit; answers the write's answer.
  int32_t DebutSectionEcriture(const QString& Nom) override;
  // Indents by one unit; answers 0.
  int32_t DebutSectionLecture(const QString& Nom) override;
  // Takes one unit off the indent (never below none); answers 0.
  int32_t FinSectionEcriture() override;
  int32_t FinSectionLecture() override;

  const QString& Indentation() const { return FIndentation; }

 private:
  void Desindenter();

  QString FUniteIndentation;
  QString FIndentation;
};

}  // namespace ks
