// Pieces of a server's web administration console: its single HTML page
// (TTraitementRequeteAdministrationADistance: the document type, the head
// with the scripts and style sheets of the console's space and its
// translations script, the body whose onload starts the console's script
// with the page's start parameters) and the stack of undoable actions the
// base-file operations keep (TPileActions).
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

#include "core/objects/Objet.h"
#include "http/server/AiguilleurHttp.h"

namespace ks {

class TDeclarationFichiersHttp;
class TGestionnaireTraductionHttp;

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

// What an action did, undone.
class TAction : public TObject {
  KS_CLASSE_DECLAREE(TAction, TObject)
 public:
  virtual void Defaire() = 0;
};

// Actions last in, first out; owns them. Freed, it frees those left without
// undoing them.
class TPileActions {
 public:
  void Empiler(std::unique_ptr<TAction> AAction);
  // The top action, no longer owned; nil when the stack is empty.
  std::unique_ptr<TAction> Depiler();
  // Each action undone from the top down, then freed.
  void Defaire();
  int32_t Nombre() const { return int32_t(FActions.size()); }

 private:
  std::vector<std::unique_ptr<TAction>> FActions;
};

}  // namespace ks
