/*
 * Keeps each print format as a table row paired with an external file, and changes the two
 * together. Calls that change something check the right first, then their arguments or the row,
 * and only then open a transaction, in which the external-file service handles the file and the
 * table handles the row. An exception on the way skips the closing Terminer, so neither half is
 * confirmed alone. The row holds the file's number, which is the only link between them: creation
 * needs the file first, and the other calls read the number from the row.
 */
#include "services/administration/ServiceFormatImpression.h"

#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_FichierExterne.h"
#include "model/objets/FluxSerialisable.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_FormatImpression.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServiceFormatImpression, HorsLimites, "Valeur hors limites")

namespace {

using TTL = TypeTableLiaison;
using GFIm = TypeGenreFormatImpression;

// Pairs a method with its format-number parameter, both as text, so a renamed method or parameter
// must be changed here as well. Creer has no entry because it takes no format number.
constexpr TypeLiaisonParametre LiaisonsFormatImpression[] = {
    {"ModifierNom", "ANumeroFormatImpression"},
    {"RecupererStreamFichier", "ANumeroFormatImpression"},
    {"ModifierStreamFichier", "ANumeroFormatImpression"},
    {"Supprimer", "ANumeroFormatImpression"},
    {"SupprimerArticle", "ANumeroFormatImpression"},
    {"VerifierStreamFichier", "ANumeroFormatImpression"},
};

void FabriquerServiceFormatImpression(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceFormatImpression>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// Whatever is not a model is taken as a personal format, so the kind must have passed
// VerifierGenreFormat beforehand.
uint32_t GenreFichier(GFIm AGenre) {
  return AGenre == GFIm::GFI_Modele ? cGenreFichierExterneModeleImpression : cGenreFichierExterneFormatPerso;
}

// An enumeration variable can hold a number outside its named values, such as GFI(5), hence the
// explicit comparison with the two kinds.
void VerifierGenreFormat(GFIm AGenre) {
  if (AGenre != GFIm::GFI_Modele && AGenre != GFIm::GFI_FormatPerso)
    throw ERangeError(ServiceFormatImpression_RS_HorsLimites());
}

// Declared as not returning, so callers can use a pointer right after testing it, without an else
// branch.
[[noreturn]] void LeverContexteIncorrectFormat() {
  Nouveau<TResultatBaseContexteIncorrect>()->CreerException()->Declencher();
}

}  // namespace

TServiceFormatImpression::TServiceFormatImpression(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                                   TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiFormatImpression(),
                          IServiceFormatImpression::IID, LiaisonsFormatImpression) {}

std::span<const TypeLiaisonParametre> TServiceFormatImpression::LiaisonsDeclarees() { return LiaisonsFormatImpression; }

void TServiceFormatImpression::CompleterDescription(IInfoServiceInvocable* ADescription) {
  for (const char* nom : {"RecupererStreamFichier", "VerifierStreamFichier"})
    if (TInfoMethodeServiceInvocable* methode = ADescription->GetInfoMethodeDeNom(QString::fromLatin1(nom)))
      methode->AutorisationsSpeciales = 12;
}

// Looks for the proxy before asking for the service, so an absent external-file service gives a
// context error. Callers inside a transaction leave it by that exception, before Terminer.
Ptr<IServiceFichierExterne> TServiceFormatImpression::Fichiers() {
  if (!ListeProxies() || !ListeProxies()->ProxyRecense(IServiceFichierExterne::IID)) LeverContexteIncorrectFormat();
  return ListeProxies()->GetService<IServiceFichierExterne>();
}

void TServiceFormatImpression::Creer(const QString& ANomDuFormat, TypeGenreFormatImpression AGenreFormat,
                                     TFluxSerialisable* AStreamFichier) {
  Exiger(Droit::Impressions);
  VerifierGenreFormat(AGenreFormat);
  // The kind is checked before this line because it decides the file name: "Bulletin" gives
  // "Bulletin.mimp" for a model and "Bulletin" for a personal format. A refused name throws here,
  // before the transaction opens.
  const QString nomFichier = TXiFormatImpression::NomFichierFormat(ANomDuFormat, AGenreFormat);
  if (!AStreamFichier) LeverContexteIncorrectFormat();
  TXiFormatImpression& formats = *BaseXiKS()->XiFormatImpression();
  TTransactionService transaction(*this);
  uint32_t fichier = 0;
  // The file comes before the row because this call supplies the number that the row must store.
  Fichiers()->CreerFichier(nomFichier, GenreFichier(AGenreFormat), AStreamFichier, fichier);
  TypeFormatImpression format;
  // Fills the defaults first; called after the assignments below, it could overwrite them.
  formats.InitialiserNouvelArticle(format);
  format.NomDuFormat = ANomDuFormat;
  format.GenreFormat = AGenreFormat;
  format.NumeroFichierExterne = fichier;
  format.DateModification = Now();
  formats.CreerArticle(format);
  transaction.Terminer(nullptr);
}

void TServiceFormatImpression::ModifierNom(uint32_t ANumeroFormatImpression, const QString& ANomDuFormat) {
  Exiger(Droit::Impressions);
  TXiFormatImpression& formats = *BaseXiKS()->XiFormatImpression();
  formats.ControlerArticleExiste(ANumeroFormatImpression);
  // The whole row is read, changed and written back, so the fields not touched here keep their
  // values. The kind also comes from the row: a rename cannot change it, and a model renamed
  // "Relevé" gets the file "Relevé.mimp".
  TypeFormatImpression format = formats.Lire(ANumeroFormatImpression);
  const QString nomFichier = TXiFormatImpression::NomFichierFormat(ANomDuFormat, format.GenreFormat);
  TTransactionService transaction(*this);
  Fichiers()->ModifierNomFichier(format.NumeroFichierExterne, nomFichier, true);
  format.NomDuFormat = ANomDuFormat;
  format.DateModification = Now();
  formats.ModifierArticle(ANumeroFormatImpression, format);
  transaction.Terminer(nullptr);
}

// Changes nothing, so it asks for no right and opens no transaction.
void TServiceFormatImpression::RecupererStreamFichier(uint32_t ANumeroFormatImpression,
                                                      TFluxSerialisable* AStreamFichier) {
  if (!AStreamFichier) LeverContexteIncorrectFormat();
  TXiFormatImpression& formats = *BaseXiKS()->XiFormatImpression();
  formats.ControlerArticleExiste(ANumeroFormatImpression);
  Fichiers()->GetStreamFichier(formats.Lire(ANumeroFormatImpression).NumeroFichierExterne, AStreamFichier);
}

void TServiceFormatImpression::ModifierStreamFichier(uint32_t ANumeroFormatImpression,
                                                     TFluxSerialisable* AStreamFichier) {
  Exiger(Droit::Impressions);
  if (!AStreamFichier) LeverContexteIncorrectFormat();
  TXiFormatImpression& formats = *BaseXiKS()->XiFormatImpression();
  formats.ControlerArticleExiste(ANumeroFormatImpression);
  TypeFormatImpression format = formats.Lire(ANumeroFormatImpression);
  TTransactionService transaction(*this);
  Fichiers()->ModifierFichier(format.NumeroFichierExterne, AStreamFichier, false);
  // For a personal format the row is not written at all, which is what keeps its date; only the
  // file's content changes.
  if (format.GenreFormat == GFIm::GFI_Modele) {
    format.DateModification = Now();
    formats.ModifierArticle(ANumeroFormatImpression, format);
  }
  transaction.Terminer(nullptr);
}

void TServiceFormatImpression::Supprimer(uint32_t ANumeroFormatImpression, bool AAvecFichierPhysique) {
  Exiger(Droit::Impressions);
  TXiFormatImpression& formats = *BaseXiKS()->XiFormatImpression();
  formats.ControlerArticleExiste(ANumeroFormatImpression);
  // The file's number must be read now, since the row that holds it is deleted before the file is
  // dealt with.
  const uint32_t fichier = formats.Lire(ANumeroFormatImpression).NumeroFichierExterne;
  TTransactionService transaction(*this);
  formats.SupprimerArticle(ANumeroFormatImpression);
  // With true, the file on disk goes along with its entry; with false, only the entry goes and the
  // file stays in the folder.
  if (AAvecFichierPhysique)
    Fichiers()->SupprimerFichier(fichier, true);
  else
    Fichiers()->SupprimerArticle(fichier);
  transaction.Terminer(nullptr);
}

void TServiceFormatImpression::Supprimer(uint32_t ANumeroFormatImpression) { Supprimer(ANumeroFormatImpression, true); }

void TServiceFormatImpression::SupprimerArticle(uint32_t ANumeroFormatImpression) {
  Supprimer(ANumeroFormatImpression, false);
}

void TServiceFormatImpression::VerifierStreamFichier(uint32_t ANumeroFormatImpression, bool& AFichierSynchrone) {
  // Set before the first exit, so an unknown format number answers false whatever the caller's
  // variable held. Unlike the other calls, this one does not throw for a missing row.
  AFichierSynchrone = false;
  TXiFormatImpression& formats = *BaseXiKS()->XiFormatImpression();
  if (!formats.ArticleExiste(ANumeroFormatImpression)) return;
  bool valide = false;
  // The returned value and valide are separate answers, and both must be true for the file to
  // count as matching. The table is asked directly, so the external-file service need not be
  // registered for this check.
  if (BaseXiKS()->XiFichierExterne()->VerifierFichierPhysique(formats.Lire(ANumeroFormatImpression).NumeroFichierExterne,
                                                              valide))
    AFichierSynchrone = valide;
}

// RetirerServiceFormatImpression must pass this same name to find the maker again.
void EnregistrerServiceFormatImpression() {
  EnregistrerFabriqueServiceKS("TServiceFormatImpression", &FabriquerServiceFormatImpression);
}

void RetirerServiceFormatImpression() { RetirerFabriqueServiceKS("TServiceFormatImpression"); }

KS_CLASSE_DEFINIE(TServiceFormatImpression)

}  // namespace ks
