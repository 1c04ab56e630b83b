// Pieces of a server's web administration console: its single HTML page
// (TTraitementRequeteAdministrationADistance: the document type, the head
// with the scripts and style sheets of the console's space and its
// translations script, the body whose onload starts the console's script
// with the page's start parameters) and the stack of undoable actions the
// base-file operations keep (TPileActions).
//
// The upload of a base file (TTraitementRequeteUploadBase, POST
// "uploadfichier"): the file is handed to the data server's base-file
// delegate under a bare name with a base extension, whatever name the
// request gave.
//
// The page's start parameters: "modeOptimise" (true) with the library option
// debug, which also adds the parameters' comment block; "profilConnexion",
// the request's "profil" HTML-encoded, then escaped for the script string it
// becomes (TypeParametresStartHtml), so that it can leave neither the string
// nor the onload attribute.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"
#include "http/console/GestionFichierBase.h"
#include "http/server/AiguilleurHttp.h"

namespace ks {

class TDeclarationFichiersHttp;
class TGestionnaireTraductionHttp;
class TSessionsConsoleHttp;
class TStream;

KS_CHAINE_RESSOURCE_EXTERNE(AdministrationADistanceHttp, NomBaseRefuse)

// The console's page for any client address.
class TTraitementRequeteAdministrationADistance : public TTraitementRequeteHttp {
  KS_CLASSE_DECLAREE(TTraitementRequeteAdministrationADistance, TTraitementRequeteHttp)
 public:
  // ADeclarationFichiers, AGestionnaireTraductions: not owned.
  TTraitementRequeteAdministrationADistance(const QString& ATitre, uint8_t AGenreEspace,
                                            TDeclarationFichiersHttp* ADeclarationFichiers,
                                            TGestionnaireTraductionHttp* AGestionnaireTraductions);

  // The page for the request's "profil", as the response text (no content
  // type: the page declares it).
  void ComposerReponse(IConnexionHttp* aConnexion) override;
  QString ComposerPage(uint8_t AGenreEspace, const QString& AProfil);

 private:
  QString FTitre;
  uint8_t FGenreEspace;
  TDeclarationFichiersHttp* FDeclarationFichiers;
  TGestionnaireTraductionHttp* FGestionnaireTraductions;
};

// POST "uploadfichier": the multipart part "fichier" under the name
// "NomFichier" (else the part's file name without folder). Answers "1|" and
// the delegate's text, or "0|" and the message of the refusal or of the
// delegate's exception (no delegate registered included), with status 200.
// A body announced above 52428800 bytes is refused unread; body and response
// are never traced.
class TTraitementRequeteUploadBase : public TTraitementRequeteHttp {
  KS_CLASSE_DECLAREE(TTraitementRequeteUploadBase, TTraitementRequeteHttp)
 public:
  static constexpr int64_t cTailleMaxUpload = 52428800;

  // ASessions (not owned; nil: no login asked): without an open session the
  // request gets 401 before its body is read.
  explicit TTraitementRequeteUploadBase(TSessionsConsoleHttp* ASessions = nullptr);

  bool VerifierPost(IConnexionHttp* aConnexion) override;
  bool Verifier(IConnexionHttp* aConnexion) override;
  void ComposerReponse(IConnexionHttp* aConnexion) override;

  // ANom without its folders when that is a file name ending in ".kal",
  // ".sauv" or ".zip" (any case); empty otherwise.
  static QString NomBaseTelechargee(const QString& ANom);

 private:
  TSessionsConsoleHttp* FSessions;
};

}  // namespace ks
