// The minifier of the scripts and style sheets served from disk: it can drop
// the zones marked for debugging ("/*[IF DEBUG]*/" ... "/*[ENDIF DEBUG]*/"),
// the comments, the calls of assert, the needless blanks and line breaks, and
// break long lines after semicolons. It never renames: identifiers, strings
// and numbers are written as read. It works on the tokens of TParseurCodeJs
// held as a doubly linked list of sections (one token each, with the blanks
// and the line break before it) and writes the text back from them.
//
// Without any option the text written is the text read with its line ends as
// CR LF and without a final line break. Style sheets get only the cutting of
// DEBUG zones, the comments ("//" opens none there) and the line breaking.
// Bad input raises nothing: an unfinished string, comment or regular
// expression at the end is dropped, an assert without its ")" stays and is
// traced.
//
// Threads: an instance serves one call chain on one thread; the trace it is
// given may be shared (traces lock themselves).
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Objet.h"
#include "core/types/TypeInfo.h"
#include "http/webfiles/ParseurCodeJs.h"

namespace ks {

class TMemoryStream;
class TStream;
class TTraceSimple;

KS_CHAINE_RESSOURCE_EXTERNE(OffuscateurJavascript, Offuscation)
KS_CHAINE_RESSOURCE_EXTERNE(OffuscateurJavascript, ErreurAssert)

enum class TypeLangageOffuscation : uint8_t { TLO_Javascript, TLO_Css };

enum class TypeOptionOffuscation : uint8_t {
  TOO_SupprimerCommentaires,
  TOO_SupprimerCaracteresInutile,
  TOO_SupprimerAssert,
  TOO_SupprimerZoneDEBUG
};
using TypeOptionsOffuscation = TSet<TypeOptionOffuscation, 0, 3>;

// One token of the list, with what is written before it.
class TSection : public TObject {
  KS_CLASSE_DECLAREE(TSection, TObject)
 public:
  struct TypePosition {
    int32_t Ligne = -1;    // from 0
    int32_t Colonne = -1;  // from 1
  };

  QString Token;
  QString PreToken;  // the blanks written before the token on its line
  TypeGenreTokenJs GenreToken = TypeGenreTokenJs::FIN;
  bool NouvelleLigne = false;  // a line break is written before the blanks
  TSection* Suivant = nullptr;
  TSection* Precedent = nullptr;
  // Where the tokenizer stood after reading the token; -1 for the sections
  // the minifier makes.
  TypePosition PositionInitiale;
};

// The sections of one text, owned, in order.
class TSections : public TObject {
  KS_CLASSE_DECLAREE(TSections, TObject)
 public:
  explicit TSections(const QString& ANom) : FNom(ANom) {}
  // Frees every section.
  ~TSections() override;
  TSections(const TSections&) = delete;
  TSections& operator=(const TSections&) = delete;

  // Appends ASection, or a chain of sections whose first has no predecessor
  // (the list takes them over); answers it (nil gives nil).
  TSection* Ajouter(TSection* ASection);
  // Puts ANouvelle (a single section, taken over) before ASection, or at the
  // end when ASection is nil; answers ANouvelle.
  TSection* InsererAvant(TSection* ASection, TSection* ANouvelle);
  TSection* GetPremier() const { return FPremiereSection; }
  TSection* GetDernier() const { return FDerniereSection; }
  // The section after ASection, the first one when ASection is nil.
  TSection* GetSuivant(TSection* ASection) const { return ASection ? ASection->Suivant : FPremiereSection; }
  // Unlinks and frees ASection (of this list); answers its predecessor, nil
  // when it was the first.
  TSection* Supprimer(TSection* ASection);
  // Detaches ASection (of this list) and everything after it; answers that
  // chain, whose first section has no predecessor and which belongs to the
  // caller until given back with Ajouter or freed with LibererChaine.
  TSection* ExtraireAPartirDeSection(TSection* ASection);
  // Frees a detached chain.
  static void LibererChaine(TSection* AChaine);

  const QString& Nom() const { return FNom; }

 private:
  TSection* FPremiereSection = nullptr;
  TSection* FDerniereSection = nullptr;
  QString FNom;  // the file name, in trace lines
};

class TOffuscateurJavascript : public TObject {
  KS_CLASSE_DECLAREE(TOffuscateurJavascript, TObject)
 public:
  // ATrace is not owned and may be nil.
  TOffuscateurJavascript(TypeLangageOffuscation ALangage, TTraceSimple* ATrace)
      : FTrace(ATrace), FLangage(ALangage) {}

  // AChaine minified into AResultat (ANbMaxCaracteresLigne 0: no line
  // breaking); with a trace, then writes "Offuscation <name> <length
  // read>-><length written>" at level 1.
  void OffuscerChaine(const QString& AChaine, const QString& ANomFichier, QString& AResultat,
                      int32_t ANbMaxCaracteresLigne, TypeOptionsOffuscation AOptions);
  // The text of AStream (from its beginning; a byte-order mark chooses the
  // encoding, else UTF-8) minified, in a new stream, in UTF-8 with its mark,
  // the position at 0. AStream stays the caller's. Raises EReadError when
  // AStream cannot give its bytes.
  std::unique_ptr<TMemoryStream> OffuscerStream(const QString& ANomFichier, TStream& AStream,
                                                int32_t ANbMaxCaracteresLigne, TypeOptionsOffuscation AOptions);

  // The text of the sections: for each, CR LF when it starts a line, its
  // blanks, its token; the length is measured first and the text made in
  // one allocation.
  static QString EcrireSections(const TSections& ASections);

 private:
  void Decouper(TParseurCodeJs& AParseur, TSections& ASections, bool ASupprimerZonesDebug);
  void SupprimerCommentaires(TSections& ASections);
  void SupprimerAssert(TSections& ASections);
  void SupprimerCaracteresInutiles(TSections& ASections);
  void CouperLignes(TSections& ASections, int32_t ANbMaxCaracteresLigne);

  TTraceSimple* FTrace;  // not owned
  TypeLangageOffuscation FLangage;
};

}  // namespace ks
