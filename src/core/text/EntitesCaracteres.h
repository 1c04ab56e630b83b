// Character entities and the small layout routines of texts that go into or
// come out of XML, HTML mail and HTML drawing: escaping, decoding entities,
// encoding what an encoding lacks, line breaks and wrapping.
//
// An entity table (TEntitesSgml) pairs characters with entity texts, "&" and
// ";" included ("&lt;"). Its two dictionaries go both ways: from the code to
// the entity text and from the entity text to the code. Setting a pair
// replaces, in each direction, what its key held; an entity text replaced for
// a code still reads back as that code (an alias).
//
// Entities in a text: an entity runs from "&" to the next ";". A numeric one
// ("&#" ...) holds an integer from 0 to 65535, in decimal or in hexadecimal
// after "$", "x" or "0x" ("&#60;", "&#x3C;"); a named one must be in the
// table. Positions in messages count from 1 in the text given.
// The conversions raise EConvertError on an unterminated, invalid or unknown
// entity.
//
// Threads: a table is filled by one thread; once filled it may be read by
// several. The routines may run on any thread.
#pragma once

#include <QHash>
#include <QString>
#include <cstdint>

#include "core/objects/Exception.h"
#include "core/objects/Objet.h"
#include "core/text/Chaines.h"

namespace ks {

// The line-break styles: LF alone, or CR LF.
enum class TTextLineBreakStyle : uint8_t { tlbsLF, tlbsCRLF };

// A two-way table between characters and their entity texts, holding the
// four entities of SGML: 34 "&quot;", 38 "&amp;", 60 "&lt;", 62 "&gt;".
class TEntitesSgml : public TObject {
  KS_CLASSE_DECLAREE(TEntitesSgml, TObject)
 public:
  TEntitesSgml();

  // Pairs ACaractere (a Unicode code) with AValeur, which REQUIRES "&" in
  // front and ";" behind; replaces what either key held.
  void SetVal(uint32_t ACaractere, const QString& AValeur);
  // The entity text of ACaractere, or "&#<code in decimal>;" when it has none.
  QString EntiteDuCaractere(uint32_t ACaractere) const;
  // AChaine with every named entity replaced by "&#<code>;"; numeric ones
  // stay as written. Raises EConvertError on any entity that is
  // unterminated, invalid or unknown.
  QString RemplacerNomsEntitesParCodes(const QString& AChaine) const;
  // AChaine with every numeric entity whose code has an entity text replaced
  // by that text; the others stay as written, and so do named ones. Raises
  // EConvertError on a numeric entity that is unterminated or invalid.
  QString RemplacerCodesEntitesParNoms(const QString& AChaine) const;

 private:
  QHash<uint32_t, QString> FDict;     // code -> entity text
  QHash<QString, uint32_t> FRevDict;  // entity text -> code
};

// The table of XML: that of SGML and 39 "&apos;".
class TEntitesXml : public TEntitesSgml {
  KS_CLASSE_DECLAREE(TEntitesXml, TEntitesSgml)
 public:
  TEntitesXml();
};

// ATexte with "&", "<" and ">" written "&amp;", "&lt;", "&gt;", and with
// AAvecGuillemets the double quote written "&quot;".
QString EchapperCaracteresXml(const QString& ATexte, bool AAvecGuillemets);

// ATexte as the value of an XML attribute between double quotes, whatever it
// holds: escaped as EchapperCaracteresXml with the double quote, tab, line
// feed and carriage return written "&#9;", "&#10;", "&#13;" (so the value
// reads back as it was and stays on one line), and every character XML
// cannot hold (other control characters, U+FFFE, U+FFFF, a lone surrogate)
// written "?".
QString EchapperValeurAttributXml(const QString& ATexte);

// ATexte with its entities turned into the characters they stand for,
// through AEntites. With AGarderAscii the entities of a code below 128 stay
// (under their names when AEntites has one), so that markup stays harmless.
// A code above FFFF (up to 10FFFF, by a table or as a number) becomes its
// surrogate pair.
// Raises EConvertError as RemplacerNomsEntitesParCodes.
QString DecoderEntites(const QString& ATexte, const TEntitesSgml& AEntites, bool AGarderAscii);

// ATexte with every character that AEncodage cannot carry written as its
// entity of AEntites (a character beyond FFFF as one entity of its code).
// Characters are taken from the left, each judged by its own round trip
// through AEncodage (the converters here never merge neighbours); one whose
// entity would hold it again stops the replacement of characters not met
// before it. One pass over the text. Nil stands for ANSI.
QString EncoderCaracteresHorsEncodage(const QString& ATexte, const TEncodage* AEncodage,
                                      const TEntitesSgml& AEntites);

// ATexte with "<br>" put before each CR LF.
QString SautsDeLigneEnBr(const QString& ATexte);

// ATexte with each line break (CR LF, CR alone or LF alone) written in
// AStyle; LF CR is two breaks.
QString AjusterSautsDeLigne(const QString& ATexte, TTextLineBreakStyle AStyle);
// AjusterSautsDeLigne in CR LF.
QString AjusterSautsDeLigneDefaut(const QString& ATexte);

// ATexte cut into lines of at most ALargeur characters, ASeparateur put
// between them. Lines already separated by ASeparateur are cut each on its
// own. A line is cut after its last blank (space or tab) at or before
// position ALargeur, the blank staying at its end, else at ALargeur itself.
// A text no longer than ALargeur, or a width below 1, leaves the text as it is.
QString CouperLignes(const QString& ATexte, const QString& ASeparateur, int32_t ALargeur);
// CouperLignes with LF or CR LF as separator.
QString CouperLignesStyle(const QString& ATexte, int32_t ALargeur, TTextLineBreakStyle AStyle);
// CouperLignes with CR LF as separator.
QString CouperLignesDefaut(const QString& ATexte, int32_t ALargeur);

}  // namespace ks
