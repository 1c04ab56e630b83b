/*
 * Carries out the changes to letter templates and sent letters by joining two stores: a table row
 * for the data and an external file for the document. A change normally checks its arguments and
 * the row, reads the whole row, alters it and writes it back; when the file is touched as well, a
 * transaction encloses both steps. Refusals mostly leave as exceptions, while a null result means
 * success. Deleting a template reaches into the sent letters and the absences through their own
 * services. Two factories, registered at start and withdrawn at the end, build the services, which
 * then declare their proxies and parameter bindings.
 */
#include "services/people/ServicesLettres.h"

#include <QFile>
#include <QFileInfo>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/CheminsSousRacine.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_AbsenceEleve.h"
#include "model/interfaces/ServiceKS_FichierExterne.h"
#include "model/objets/FluxSerialisable.h"
#include "model/services/AccesseursServices.h"
#include "model/services/DroitsServiceKS.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableCP_Entete.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableCP_LettreType.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "services/people/CoucheCommune.h"

namespace ks {

// The macro provides ServicesLettres_RS_HorsLimites(), which VerifierMedia calls for the text of
// its ERangeError.
KS_CHAINE_RESSOURCE(ServicesLettres, HorsLimites, "Valeur hors limites")

namespace {

using TTL = TypeTableLiaison;
using OOT = TypeOptionOperationTableau;

// Ties a method's parameter, by name, to the table whose row number it carries. The names are
// plain strings, so renaming a method or parameter in the interface means renaming it here too. An
// entry without a third value leaves the table at its default; ModifierEntete needs two entries
// because it takes a template and a letterhead. The follow-up of ModifierIdentLettreTypeSuivante
// has no entry: it is an Ident, not a row number.
constexpr TypeLiaisonParametre LiaisonsLettreType[] = {
    {"ModifierNomFichier", "ANumeroLettreType"},
    {"ModifierStreamFichier", "ANumeroLettreType"},
    {"ModifierEnregistrementStreamFichier", "ANumeroLettreType"},
    {"ModifierLibelle", "ANumeroLettreType"},
    {"ModifierOrigineCreation", "ANumeroLettreType"},
    {"ModifierIdentLettreTypeSuivante", "ANumeroLettreType"},
    {"ModifierDelaiLettreTypeSuivante", "ANumeroLettreType"},
    {"ModifierProposeeParDefaut", "ANumeroLettreType"},
    {"ModifierProposeeParDefautTableau", "ATableauLettresTypes.Elements"},
    {"ModifierFichierPresent", "ANumeroLettreType"},
    {"ModifierEntete", "ANumeroLettreType"},
    {"ModifierEntete", "ANumeroEntete", TTL::Entete},
    {"RestaurerLettreOriginale", "ANumeroLettreType"},
    {"Supprimer", "ANumeroLettreType"},
    {"SupprimerTableau", "ATableauLettresTypes.Elements"},
    {"Creer", "ANumeroCree"},
    {"ModifierCategorie", "ANumeroLettreType"},
};
// Kept apart from the client bindings because DeclarerProxies applies these itself to the server
// interface's description. It passes l.Table straight to TableDe, so the table is written out even
// for the service's own rows.
constexpr TypeLiaisonParametre LiaisonsLettreTypeServeur[] = {
    {"RecupererStreamFichier", "ANumeroLettreType", TTL::LettreType},
};

// For ParGenreIndividu the table depends on another argument, named in the last value: in Creer,
// ANumeroDestinataire is read according to AGenreDestinataire, and ANumeroCible according to
// AGenreCible. A genre parameter that is renamed must therefore be renamed here as well.
constexpr TypeLiaisonParametre LiaisonsLettreEnvoyee[] = {
    {"ModifierLettreType", "ANumeroLettreEnvoyee"},
    {"ModifierLettreType", "ANumeroLettreType", TTL::LettreType},
    {"ModifierLettreTypeTableau", "ATableauLettresEnvoyees.Elements"},
    {"ModifierLettreTypeTableau", "ANumeroLettreType", TTL::LettreType},
    {"ModifierDateEnvoi", "ANumeroLettreEnvoyee"},
    {"ModifierMedia", "ANumeroLettreEnvoyee"},
    {"ModifierMediaTableau", "ATableauLettresEnvoyees.Elements"},
    {"Supprimer", "ANumeroLettreEnvoyee"},
    {"SupprimerTableau", "ATableauLettresEnvoyees.Elements"},
    {"Creer", "ANumeroDestinataire", TTL::ParGenreIndividu, false, "AGenreDestinataire"},
    {"Creer", "ANumeroCible", TTL::ParGenreIndividu, false, "AGenreCible"},
    {"Creer", "ANumeroLettreType", TTL::LettreType},
    {"Creer", "ANumeroEntete", TTL::Entete},
    {"Creer", "ANumeroCree"},
    {"GererSuppressionCibleOuDestinataire", "ANumeroCibleOuDestinataire", TTL::ParGenreIndividu, false,
     "AGenreCibleOuDestinataire"},
};
constexpr TypeLiaisonParametre LiaisonsLettreEnvoyeeServeur[] = {
    {"RecupererStreamFichier", "ANumeroLettreEnvoyee", TTL::LettreEnvoyee},
};

// The new service is not kept here: the proxies it is registered on hold it.
void FabriquerServiceLettreType(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceLettreType>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}
void FabriquerServiceLettreEnvoyee(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceLettreEnvoyee>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// Declared noreturn so that a guard can stand alone on its line: the code after it may rely on the
// stream or service just tested.
[[noreturn]] void LeverContexteIncorrectLettres() {
  Nouveau<TResultatBaseContexteIncorrect>()->CreerException()->Declencher();
}
// Turns a refusal returned as a value into an exception, which is what makes an enclosing
// transaction roll back. The caller must pass a non-null result, as it is dereferenced at once.
[[noreturn]] void LeverResultatLettres(Ptr<IResultat> AResultat) { AResultat->CreerException()->Declencher(); }

// The ordinal AValeur of an enumeration given as an Integer (a stored field): checked.
int32_t OrdinalVerifie(int32_t AValeur, const TTypeInfo* AType) { return EnumereEnEntier(AValeur, AType); }

// A set of media with no bit beyond the five media.
void VerifierMedia(const TypeMediaLettreEnvoyee& AMedia) {
  // 0xE0 covers bits 5 to 7, the ones beyond the five media in bits 0 to 4. A set holding the
  // first and fifth media is 0x11, and 0x11 & 0xE0 is 0, so it passes; 0x20 leaves a bit and
  // raises. The empty set passes.
  if (AMedia.Octets()[0] & 0xE0) throw ERangeError(ServicesLettres_RS_HorsLimites());
}

// The bytes of the file at AChemin as a stream; nil when it cannot be read whole.
Ptr<TFluxSerialisable> ChargerFichierLettres(const QString& AChemin) {
  QFile fichier(AChemin);
  if (!fichier.open(QIODevice::ReadOnly)) return nullptr;
  const QByteArray octets = fichier.readAll();
  // readAll gives no error of its own, only fewer bytes, so the error state is what tells a failed
  // read from a file that is short or empty.
  if (fichier.error() != QFileDevice::NoError) return nullptr;
  Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
  // An empty file gives an empty stream, not nil: nil is kept for a file that could not be read.
  if (!octets.isEmpty()) flux->Flux().Write(octets.constData(), int32_t(octets.size()));
  // Writing leaves the position at the end; without the rewind, a reader starting at the current
  // position would find nothing.
  flux->Flux().Seek(0, TSeekOrigin::soBeginning);
  return flux;
}

// The description of AInterface with ALiaisons applied by AService's rules.
template <class FAppliquer>
Ptr<IInfoServiceInvocable> DescriptionLettres(const TGUID& AInterface, FAppliquer&& AAppliquer) {
  // Starts from the interface's registered declaration. AAppliquer completes the description in
  // place before it is returned, and receives a plain pointer that it must not keep as an owner.
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(AInterface)->Declaration);
  AAppliquer(description.get());
  return description;
}


}  // namespace

// --- letter templates ---------------------------------------------------------------------

TServiceLettreType::TServiceLettreType(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                       TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiLettreType(), IServiceLettreType::IID,
                          LiaisonsLettreType),
      FLettres(ABaseXiKS->XiLettreType()) {}

std::span<const TypeLiaisonParametre> TServiceLettreType::LiaisonsDeclarees() { return LiaisonsLettreType; }

// The base class declares its proxies first. The server interface then gets a description of its
// own, which must have its bindings and special authorisations before the proxy is built from it.
void TServiceLettreType::DeclarerProxies() {
  TServiceReferenceKS::DeclarerProxies();
  Ptr<IInfoServiceInvocable> description = DescriptionLettres(IServiceLettreTypeServeur::IID, [&](auto* d) {
    for (const TypeLiaisonParametre& l : LiaisonsLettreTypeServeur)
      SetSerialisateurNumeroArticle(d, QString::fromLatin1(l.Methode), QString::fromLatin1(l.Parametre), TableDe(l.Table));
  });
  // The read may run whatever connection holds the exclusive use.
  if (TInfoMethodeServiceInvocable* m = description->GetInfoMethodeDeNom(QStringLiteral("RecupererStreamFichier")))
    m->AutorisationsSpeciales = 12;
  RecenserProxy(Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientPlanning).get());
  RecenserCoucheCommune<IServiceLettreTypeCP>(*this, ListeProxies());
}

// Looked up at each use, not stored in a field, so the order in which the two services are created
// does not matter. If the external-file service is not registered, this raises instead of
// returning null, and callers use the result without a test.
Ptr<IServiceFichierExterne> TServiceLettreType::Fichiers() {
  if (!ListeProxies() || !ListeProxies()->ProxyRecense(IServiceFichierExterne::IID)) LeverContexteIncorrectLettres();
  return ListeProxies()->GetService<IServiceFichierExterne>();
}

void TServiceLettreType::MarquerFichierPresent(uint32_t ANumeroLettreType) {
  TypeLettreType lettre = FLettres->Lire(ANumeroLettreType);
  // Leaves the row alone when the flag is already set, so repeated reads through
  // RecupererStreamFichier do not rewrite it each time.
  if (lettre.FichierPresent) return;
  lettre.FichierPresent = true;
  FLettres->ModifierArticle(ANumeroLettreType, lettre);
}

Ptr<IResultat> TServiceLettreType::Creer(const QString& ANomFichier, TFluxSerialisable* AStreamFichier,
                                         TypeOrigineCreationLettreType AOrigineCreation, const QString& ALibelle,
                                         TypeCategorieMessage ACategorie, TDateTime ADateCreation,
                                         TypeGenreIndividu AGenreDestinataire, TypeGenreIndividu AGenreCible,
                                         const TypeOptionsVisibiliteMessage& AOptionsVisibilite,
                                         uint32_t& ANumeroCree) {
  // Cleared first and filled only after the transaction has ended, so a caller never sees the
  // number of a row that was rolled back.
  ANumeroCree = 0;
  TypeLettreType lettre;
  FLettres->InitialiserNouvelArticle(lettre);
  // The enumerations are converted before anything else is tested or stored: a value out of range
  // raises here, with no file or row created yet.
  lettre._OrigineCreation = OrigineCreationLettreTypeEnEntier(AOrigineCreation);
  lettre._Categorie = CategorieMessageEnEntier(ACategorie);
  lettre._GenreDestinataire = GenreIndividuEnEntier(AGenreDestinataire);
  lettre._GenreCible = GenreIndividuEnEntier(AGenreCible);
  if (ANomFichier.isEmpty() || !AStreamFichier) LeverContexteIncorrectLettres();
  // Refuses a name that is not one bare file name, and does so before the transaction opens.
  const QString nom = TXiLettreTypeCP::CheminRelatifDuFichier(ANomFichier);
  lettre.Libelle = ALibelle;
  lettre.IdentLettreTypeSuivante = 0;
  lettre.DelaiLettreTypeSuivante = 0;
  lettre.DateCreation = ADateCreation;
  lettre.ProposeeParDefaut = false;
  lettre.ProduitsUtilisateurs = TypeProduitsMessage{TypeProduitMessage::PQS_KS};
  lettre._OptionsVisibilite = TMethodesEnsembleOptionVisibiliteMessage::EnsembleEnCardinal(AOptionsVisibilite);
  lettre.FichierPresent = true;
  lettre.EstExtrait = true;
  lettre.NumeroEntete = 0;
  TTransactionService transaction(*this);
  // The file comes first because CreerFichier fills lettre.NumeroFichierExterne, which the row
  // must hold when CreerArticle stores it. If the row is then refused, the transaction takes the
  // file away again.
  Fichiers()->CreerFichier(nom, cGenreFichierExterneLettreType, AStreamFichier, lettre.NumeroFichierExterne);
  const uint32_t numero = FLettres->CreerArticle(lettre);
  transaction.Terminer(nullptr);
  ANumeroCree = numero;
  return nullptr;
}

// Renames the external file and changes the label as one operation, so that neither can be saved
// without the other. The row's protection and the new name are both checked before the transaction
// opens.
Ptr<IResultat> TServiceLettreType::ModifierNomFichier(uint32_t ANumeroLettreType, const QString& ANomFichier,
                                                      const QString& ALibelle) {
  VerifierArticleModifiable(FLettres, ANumeroLettreType);
  const QString nom = TXiLettreTypeCP::CheminRelatifDuFichier(ANomFichier);
  TypeLettreType lettre = FLettres->Lire(ANumeroLettreType);
  TTransactionService transaction(*this);
  Fichiers()->ModifierNomFichier(lettre.NumeroFichierExterne, nom, true);
  lettre.Libelle = ALibelle;
  lettre.FichierPresent = true;
  FLettres->ModifierArticle(ANumeroLettreType, lettre);
  transaction.Terminer(nullptr);
  return nullptr;
}

// Checks only that the template exists, not that it is modifiable as ModifierLibelle does.
// RestaurerLettreOriginale relies on this method to put a document back. AFichierPhysiqueSeulement
// goes unchanged to the external-file service.
Ptr<IResultat> TServiceLettreType::ModifierStreamFichier(uint32_t ANumeroLettreType, TFluxSerialisable* AStreamFichier,
                                                         bool AFichierPhysiqueSeulement) {
  if (!AStreamFichier) LeverContexteIncorrectLettres();
  FLettres->ControlerArticleExiste(ANumeroLettreType);
  const uint32_t fichier = FLettres->Lire(ANumeroLettreType).NumeroFichierExterne;
  TTransactionService transaction(*this);
  Fichiers()->ModifierFichier(fichier, AStreamFichier, AFichierPhysiqueSeulement);
  // Reads the row afresh and saves it only if the flag was off; being inside the transaction, the
  // flag and the new content stand or fall together.
  MarquerFichierPresent(ANumeroLettreType);
  transaction.Terminer(nullptr);
  return nullptr;
}

Ptr<IResultat> TServiceLettreType::ModifierEnregistrementStreamFichier(uint32_t ANumeroLettreType,
                                                                       TFluxSerialisable* AStreamFichier) {
  if (!AStreamFichier) LeverContexteIncorrectLettres();
  FLettres->ControlerArticleExiste(ANumeroLettreType);
  // Encloses the transaction that ModifierStreamFichier opens for itself, so a failure in
  // ModifierEnregistrement also undoes the content already replaced.
  TTransactionService transaction(*this);
  ModifierStreamFichier(ANumeroLettreType, AStreamFichier, true);
  Fichiers()->ModifierEnregistrement(FLettres->Lire(ANumeroLettreType).NumeroFichierExterne, AStreamFichier);
  transaction.Terminer(nullptr);
  return nullptr;
}

// The pattern of the single-field changes: check the row, read it whole, change one field and
// write the whole row back. Writing a partly filled row instead would overwrite the other fields.
Ptr<IResultat> TServiceLettreType::ModifierLibelle(uint32_t ANumeroLettreType, const QString& ALibelle) {
  VerifierArticleModifiable(FLettres, ANumeroLettreType);
  TypeLettreType lettre = FLettres->Lire(ANumeroLettreType);
  lettre.Libelle = ALibelle;
  FLettres->ModifierArticle(ANumeroLettreType, lettre);
  return nullptr;
}

Ptr<IResultat> TServiceLettreType::ModifierOrigineCreation(uint32_t ANumeroLettreType, int32_t A_OrigineCreation) {
  VerifierArticleModifiable(FLettres, ANumeroLettreType);
  TypeLettreType lettre = FLettres->Lire(ANumeroLettreType);
  // The origin arrives as a plain integer, since it is the stored field itself, so it is checked
  // against the enumeration's values. The check raises before ModifierArticle, leaving the row as
  // it was.
  lettre._OrigineCreation = OrdinalVerifie(A_OrigineCreation, TypeInfo<TypeOrigineCreationLettreType>());
  FLettres->ModifierArticle(ANumeroLettreType, lettre);
  return nullptr;
}

// The value is the follow-up's Ident, not its row number: Supprimer looks for followers by
// lettre.Ident. Zero stands for no follow-up, as Creer and Supprimer write it.
Ptr<IResultat> TServiceLettreType::ModifierIdentLettreTypeSuivante(uint32_t ANumeroLettreType,
                                                                   uint32_t AIdentLettreTypeSuivante) {
  FLettres->ControlerArticleExiste(ANumeroLettreType);
  TypeLettreType lettre = FLettres->Lire(ANumeroLettreType);
  lettre.IdentLettreTypeSuivante = AIdentLettreTypeSuivante;
  FLettres->ModifierArticle(ANumeroLettreType, lettre);
  return nullptr;
}

Ptr<IResultat> TServiceLettreType::ModifierDelaiLettreTypeSuivante(uint32_t ANumeroLettreType,
                                                                   uint32_t ADelaiLettreTypeSuivante) {
  FLettres->ControlerArticleExiste(ANumeroLettreType);
  TypeLettreType lettre = FLettres->Lire(ANumeroLettreType);
  lettre.DelaiLettreTypeSuivante = ADelaiLettreTypeSuivante;
  FLettres->ModifierArticle(ANumeroLettreType, lettre);
  return nullptr;
}

Ptr<IResultat> TServiceLettreType::ModifierProposeeParDefaut(uint32_t ANumeroLettreType, bool AProposeeParDefaut) {
  FLettres->ControlerArticleExiste(ANumeroLettreType);
  TypeLettreType lettre = FLettres->Lire(ANumeroLettreType);
  lettre.ProposeeParDefaut = AProposeeParDefaut;
  FLettres->ModifierArticle(ANumeroLettreType, lettre);
  return nullptr;
}

Ptr<IResultat> TServiceLettreType::ModifierProposeeParDefautTableau(std::span<const uint32_t> ATableauLettresTypes,
                                                                    bool AProposeeParDefaut, OOT AOption) {
  // Each number goes through the single-row method, so the array form applies the same checks;
  // AOption is passed on to the helper that walks the array.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, FLettres,
                                  ATableauLettresTypes, AOption, [&](uint32_t n) {
                                    return ModifierProposeeParDefaut(n, AProposeeParDefaut);
                                  });
}

// The one method here that can switch the flag off: creating, renaming, rewriting or reading the
// document only ever switches it on.
Ptr<IResultat> TServiceLettreType::ModifierFichierPresent(uint32_t ANumeroLettreType, bool AFichierPresent) {
  FLettres->ControlerArticleExiste(ANumeroLettreType);
  TypeLettreType lettre = FLettres->Lire(ANumeroLettreType);
  lettre.FichierPresent = AFichierPresent;
  FLettres->ModifierArticle(ANumeroLettreType, lettre);
  return nullptr;
}

Ptr<IResultat> TServiceLettreType::ModifierEntete(uint32_t ANumeroLettreType, uint32_t ANumeroEntete) {
  VerifierArticleModifiable(FLettres, ANumeroLettreType);
  // Zero means no letterhead and skips the check; any other number must name an existing
  // letterhead, or the call stops before the template is read.
  if (ANumeroEntete != 0) BaseXiKS()->XiEntete()->ControlerArticleExiste(ANumeroEntete);
  TypeLettreType lettre = FLettres->Lire(ANumeroLettreType);
  lettre.NumeroEntete = ANumeroEntete;
  FLettres->ModifierArticle(ANumeroLettreType, lettre);
  return nullptr;
}

Ptr<IResultat> TServiceLettreType::ModifierCategorie(uint32_t ANumeroLettreType, TypeCategorieMessage ACategorie) {
  // Converted first, so a category outside its values is refused before the row is looked at.
  const int32_t categorie = CategorieMessageEnEntier(ACategorie);
  VerifierArticleModifiable(FLettres, ANumeroLettreType);
  TypeLettreType lettre = FLettres->Lire(ANumeroLettreType);
  lettre._Categorie = categorie;
  FLettres->ModifierArticle(ANumeroLettreType, lettre);
  return nullptr;
}

Ptr<IResultat> TServiceLettreType::RestaurerLettreOriginale(uint32_t ANumeroLettreType) {
  FLettres->ControlerArticleExiste(ANumeroLettreType);
  const QString racine = FLettres->RepertoireLettresTypesOriginales();
  // A folder that is not there is an answer returned to the caller, not an exception, and nothing
  // has been changed at this point.
  if (racine.isEmpty() || !QFileInfo(racine).isDir()) return Nouveau<TResultatRepertoireLettresOriginalesInexistant>();
  // Only a bare file name is looked for, and only in the originals' folder.
  const uint32_t fichier = FLettres->Lire(ANumeroLettreType).NumeroFichierExterne;
  TXiFichierExterne* fichiers = BaseXiKS()->XiFichierExterne();
  // If the external-file row does not exist, the name stays empty, which is not a bare file name.
  // The case then ends in the same answer as an original that cannot be found.
  const QString nom = fichiers->ArticleExiste(fichier) ? fichiers->Lire(fichier).CheminRelatif : QString();
  QString chemin;
  Ptr<TFluxSerialisable> original;
  // The order matters: ResoudreSousRacine fills chemin only once the name is accepted, and isFile
  // then tests that path. A folder bearing the template's name is therefore not taken for an
  // original.
  if (EstNomFichierSimple(nom) && ResoudreSousRacine(racine, nom, chemin) && QFileInfo(chemin).isFile())
    original = ChargerFichierLettres(chemin);
  // One answer covers an unsuitable name, an absent file and a failed read. The original is fully
  // in memory before the transaction starts, so a read error cannot leave the template half
  // replaced.
  if (!original) return Nouveau<TResultatLettreOriginaleInexistante>();
  TTransactionService transaction(*this);
  ModifierStreamFichier(ANumeroLettreType, original.get(), false);
  transaction.Terminer(nullptr);
  return nullptr;
}

Ptr<IResultat> TServiceLettreType::Supprimer(uint32_t ANumeroLettreType) {
  TTransactionService transaction(*this);
  VerifierArticleSupprimable(FLettres, ANumeroLettreType);
  // A copy taken before the deletion: its Ident is needed to find the followers, and its external
  // file number is still needed once the row is gone.
  const TypeLettreType lettre = FLettres->Lire(ANumeroLettreType);
  // The follow-ups that name it.
  for (const uint32_t n : FLettres->IdentsParLettreTypeSuivante(lettre.Ident)) {
    TypeLettreType suivie = FLettres->Lire(n);
    // Followers are detached, not deleted. If template A names B as its follow-up and B is
    // deleted, A stays with 0.
    suivie.IdentLettreTypeSuivante = 0;
    FLettres->ModifierArticle(n, suivie);
  }
  TBaseXiKS* base = BaseXiKS();
  // The array operations may return an error as a value. Ignoring it would let the template go
  // while rows still name it, so an error is raised here and the whole deletion rolls back. A null
  // result counts as success.
  const auto sansErreur = [](const Ptr<IResultat>& AResultat) {
    if (AResultat && AResultat->EstErreur()) LeverResultatLettres(AResultat);
  };
  // Sent letters refer to the template by row number, unlike the follow-ups, which use its Ident.
  const TCardinalDynArray envoyees = base->XiLettreEnvoyee()->IdentsParLettreType(ANumeroLettreType);
  if (!envoyees.empty())
    sansErreur(ServiceDeBase<IServiceLettreEnvoyee>(*base)->ModifierLettreTypeTableau(envoyees, 0,
                                                                                        OOT::OOT_ContinuerSiErreur));
  TXiAbsenceEleve* absences = base->XiAbsenceEleve();
  const TCardinalDynArray eleves = absences->IdentsParLettreTypeEleve(ANumeroLettreType);
  const TCardinalDynArray responsables = absences->IdentsParLettreTypeResponsable(ANumeroLettreType);
  // The absence service is asked for only when some absence names the template, and each of the
  // two lists is sent only if it has entries.
  if (!eleves.empty() || !responsables.empty()) {
    const Ptr<IServiceAbsenceEleve> service = ServiceDeBase<IServiceAbsenceEleve>(*base);
    if (!eleves.empty()) sansErreur(service->ModifierLettreTypeEleveTableau(eleves, 0, OOT::OOT_ContinuerSiErreur));
    if (!responsables.empty())
      sansErreur(service->ModifierLettreTypeResponsableTableau(responsables, 0, OOT::OOT_ContinuerSiErreur));
  }
  // The row goes only after everything naming it has been cleared, and before its file, so that no
  // template row is left pointing at a deleted file. The existence test below lets a template be
  // deleted even if its file's row is already gone.
  FLettres->SupprimerArticle(ANumeroLettreType);
  if (base->XiFichierExterne()->ArticleExiste(lettre.NumeroFichierExterne))
    Fichiers()->SupprimerFichier(lettre.NumeroFichierExterne, true);
  transaction.Terminer(nullptr);
  return nullptr;
}

Ptr<IResultat> TServiceLettreType::SupprimerTableau(std::span<const uint32_t> ATableauLettresTypes, OOT AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FLettres,
                                  ATableauLettresTypes, AOption, [&](uint32_t n) { return Supprimer(n); });
}

Ptr<IResultat> TServiceLettreType::SupprimerToutes(OOT AOption) {
  TCardinalDynArray numeros;
  // The numbers are gathered before the first deletion, so the table is not altered while it is
  // being walked. Protected templates are left out here and so cause no refusal in the batch.
  for (const uint32_t n : FLettres->Numeros())
    if (FLettres->ArticleSupprimable(n)) numeros.push_back(n);
  return SupprimerTableau(numeros, AOption);
}

Ptr<IResultat> TServiceLettreType::RecupererStreamFichier(uint32_t ANumeroLettreType, TFluxSerialisable* AStreamFichier) {
  if (!AStreamFichier) LeverContexteIncorrectLettres();
  FLettres->ControlerArticleExiste(ANumeroLettreType);
  Fichiers()->GetStreamFichier(FLettres->Lire(ANumeroLettreType).NumeroFichierExterne, AStreamFichier);
  // Reached only if the read did not raise: a document that could be fetched is present. This
  // makes a read able to write the template's row, once, when the flag was off.
  MarquerFichierPresent(ANumeroLettreType);
  return nullptr;
}

// --- sent letters -------------------------------------------------------------------------

TServiceLettreEnvoyee::TServiceLettreEnvoyee(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                             TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiLettreEnvoyee(),
                          IServiceLettreEnvoyee::IID, LiaisonsLettreEnvoyee),
      FLettres(ABaseXiKS->XiLettreEnvoyee()) {}

std::span<const TypeLiaisonParametre> TServiceLettreEnvoyee::LiaisonsDeclarees() { return LiaisonsLettreEnvoyee; }

// Follows the same steps as the template service: base declarations, server bindings, special
// authorisations, then the proxy and the common layer.
void TServiceLettreEnvoyee::DeclarerProxies() {
  TServiceReferenceKS::DeclarerProxies();
  Ptr<IInfoServiceInvocable> description = DescriptionLettres(IServiceLettreEnvoyeeServeur::IID, [&](auto* d) {
    for (const TypeLiaisonParametre& l : LiaisonsLettreEnvoyeeServeur)
      SetSerialisateurNumeroArticle(d, QString::fromLatin1(l.Methode), QString::fromLatin1(l.Parametre), TableDe(l.Table));
  });
  if (TInfoMethodeServiceInvocable* m = description->GetInfoMethodeDeNom(QStringLiteral("RecupererStreamFichier")))
    m->AutorisationsSpeciales = 12;
  RecenserProxy(Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientPlanning).get());
  RecenserCoucheCommune<IServiceLettreEnvoyeeCP>(*this, ListeProxies());
}

Ptr<IServiceFichierExterne> TServiceLettreEnvoyee::Fichiers() {
  if (!ListeProxies() || !ListeProxies()->ProxyRecense(IServiceFichierExterne::IID)) LeverContexteIncorrectLettres();
  return ListeProxies()->GetService<IServiceFichierExterne>();
}

Ptr<IResultat> TServiceLettreEnvoyee::Creer(const QString& ANomFichier, TFluxSerialisable* AStreamFichier,
                                            TypeGenreIndividu AGenreDestinataire, const QString& ANomDestinataire,
                                            uint32_t ANumeroDestinataire, TypeGenreIndividu AGenreCible,
                                            const QString& ANomCible, const QString& ANomClasseCible,
                                            uint32_t ANumeroCible, TypeCategorieMessage ACategorie,
                                            TDateTime ADateEnvoi, const QString& ALibelleLettreType,
                                            uint32_t ANumeroLettreType, uint32_t ANumeroEntete,
                                            const TypeMediaLettreEnvoyee& AMedia, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  TypeLettreEnvoyee lettre;
  FLettres->InitialiserNouvelArticle(lettre);
  lettre._GenreDestinataire = GenreIndividuEnEntier(AGenreDestinataire);
  lettre._GenreCible = GenreIndividuEnEntier(AGenreCible);
  lettre._Categorie = CategorieMessageEnEntier(ACategorie);
  // The media are checked with the other arguments, before the file name and the transaction, so
  // an invalid set leaves no file behind.
  VerifierMedia(AMedia);
  if (ANomFichier.isEmpty() || !AStreamFichier) LeverContexteIncorrectLettres();
  const QString nom = TXiLettreEnvoyeeCP::CheminRelatifDuFichier(ANomFichier);
  lettre.NomDestinataire = ANomDestinataire;
  lettre.NumeroDestinataire = ANumeroDestinataire;
  lettre.NomCible = ANomCible;
  lettre.NomClasseCible = ANomClasseCible;
  lettre.NumeroCible = ANumeroCible;
  lettre.DateEnvoi = ADateEnvoi;
  // Stored as text beside the number. When the template is later deleted, ModifierLettreType sets
  // the number to 0 and this label stays, so the letter still shows what it was made from.
  lettre.LibelleLettreType = ALibelleLettreType;
  lettre.NumeroLettreType = ANumeroLettreType;
  lettre.ProduitEnvoyeur = TypeProduitMessage::PQS_KS;
  lettre.NumeroEntete = ANumeroEntete;
  lettre.Media = AMedia;
  // A reference refused by the table rolls the file back with the transaction.
  TTransactionService transaction(*this);
  Fichiers()->CreerFichier(nom, cGenreFichierExterneLettreEnvoyee, AStreamFichier, lettre.NumeroFichierExterne);
  const uint32_t numero = FLettres->CreerArticle(lettre);
  transaction.Terminer(nullptr);
  ANumeroCree = numero;
  return nullptr;
}

// Zero detaches the letter from its template; TServiceLettreType::Supprimer uses this through the
// array form. Only the number changes, not the stored label.
Ptr<IResultat> TServiceLettreEnvoyee::ModifierLettreType(uint32_t ANumeroLettreEnvoyee, uint32_t ANumeroLettreType) {
  VerifierArticleModifiable(FLettres, ANumeroLettreEnvoyee);
  TypeLettreEnvoyee lettre = FLettres->Lire(ANumeroLettreEnvoyee);
  lettre.NumeroLettreType = ANumeroLettreType;
  FLettres->ModifierArticle(ANumeroLettreEnvoyee, lettre);
  return nullptr;
}

Ptr<IResultat> TServiceLettreEnvoyee::ModifierLettreTypeTableau(std::span<const uint32_t> ATableauLettresEnvoyees,
                                                                uint32_t ANumeroLettreType, OOT AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, FLettres,
                                  ATableauLettresEnvoyees, AOption,
                                  [&](uint32_t n) { return ModifierLettreType(n, ANumeroLettreType); });
}

Ptr<IResultat> TServiceLettreEnvoyee::ModifierDateEnvoi(uint32_t ANumeroLettreEnvoyee, TDateTime ADateEnvoi) {
  VerifierArticleModifiable(FLettres, ANumeroLettreEnvoyee);
  TypeLettreEnvoyee lettre = FLettres->Lire(ANumeroLettreEnvoyee);
  lettre.DateEnvoi = ADateEnvoi;
  FLettres->ModifierArticle(ANumeroLettreEnvoyee, lettre);
  return nullptr;
}

Ptr<IResultat> TServiceLettreEnvoyee::ModifierMedia(uint32_t ANumeroLettreEnvoyee, const TypeMediaLettreEnvoyee& AMedia) {
  VerifierMedia(AMedia);
  VerifierArticleModifiable(FLettres, ANumeroLettreEnvoyee);
  TypeLettreEnvoyee lettre = FLettres->Lire(ANumeroLettreEnvoyee);
  lettre.Media = AMedia;
  FLettres->ModifierArticle(ANumeroLettreEnvoyee, lettre);
  return nullptr;
}

Ptr<IResultat> TServiceLettreEnvoyee::ModifierMediaTableau(std::span<const uint32_t> ATableauLettresEnvoyees,
                                                           const TypeMediaLettreEnvoyee& AMedia, OOT AOption) {
  // Checked once for the whole batch: an invalid set raises before any letter is touched, instead
  // of being met at each element under AOption.
  VerifierMedia(AMedia);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, FLettres,
                                  ATableauLettresEnvoyees, AOption,
                                  [&](uint32_t n) { return ModifierMedia(n, AMedia); });
}

bool TServiceLettreEnvoyee::ModeSuppressionFichierExterne() const {
  // Off counts only while the current call is the one that set it. If call 7 switches the mode
  // off, it reads off during call 7; in call 8 the numbers differ and it reads on, with nothing to
  // reset. Before any change FModeOff is false, so the mode is on whatever the number.
  return !(FModeOff && FAppelModeOff == TInstantaneDroitsAppel::NumeroAppelCourant());
}

Ptr<IResultat> TServiceLettreEnvoyee::ChangeModeSuppressionFichierExterne(const bool& AOn, bool& AOnPrecedent) {
  // Read before the two fields are overwritten. A caller can pass this value back later to restore
  // the mode it found.
  AOnPrecedent = ModeSuppressionFichierExterne();
  FModeOff = !AOn;
  FAppelModeOff = TInstantaneDroitsAppel::NumeroAppelCourant();
  return nullptr;
}

Ptr<IResultat> TServiceLettreEnvoyee::Supprimer(uint32_t ANumeroLettreEnvoyee, bool ASupprimerFichierPhysique) {
  TTransactionService transaction(*this);
  VerifierArticleSupprimable(FLettres, ANumeroLettreEnvoyee);
  // Read before the row is deleted, as the number could not be obtained from it afterwards.
  const uint32_t fichier = FLettres->Lire(ANumeroLettreEnvoyee).NumeroFichierExterne;
  FLettres->SupprimerArticle(ANumeroLettreEnvoyee);
  if (BaseXiKS()->XiFichierExterne()->ArticleExiste(fichier)) {
    // Either way the external-file row goes. With the mode on SupprimerFichier is called for the
    // file as well; with it off SupprimerArticle leaves the physical file in place.
    if (ASupprimerFichierPhysique)
      Fichiers()->SupprimerFichier(fichier, true);
    else
      Fichiers()->SupprimerArticle(fichier);
  }
  transaction.Terminer(nullptr);
  return nullptr;
}

Ptr<IResultat> TServiceLettreEnvoyee::Supprimer(uint32_t ANumeroLettreEnvoyee) {
  return Supprimer(ANumeroLettreEnvoyee, ModeSuppressionFichierExterne());
}

Ptr<IResultat> TServiceLettreEnvoyee::SupprimerTableau(std::span<const uint32_t> ATableauLettresEnvoyees, OOT AOption) {
  // Read once, so the whole batch is deleted under one mode, passed explicitly to each deletion.
  const bool mode = ModeSuppressionFichierExterne();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FLettres,
                                  ATableauLettresEnvoyees, AOption, [&](uint32_t n) { return Supprimer(n, mode); });
}

// Puts forward every sent letter, without the filter the templates use; a protected one is refused
// by Supprimer's own check, and AOption governs how the batch deals with it.
Ptr<IResultat> TServiceLettreEnvoyee::SupprimerToutes(OOT AOption) {
  TCardinalDynArray numeros;
  for (const uint32_t n : FLettres->Numeros()) numeros.push_back(n);
  return SupprimerTableau(numeros, AOption);
}

Ptr<IResultat> TServiceLettreEnvoyee::SupprimerToutesAvant(TDateTime ADateLimite, OOT AOption) {
  TCardinalDynArray numeros;
  // The comparison is strict: with a limit of 45000.0, a letter dated 44999.5 goes and one dated
  // exactly 45000.0 stays. As above, the numbers are collected before anything is deleted.
  for (const uint32_t n : FLettres->Numeros())
    if (FLettres->Lire(n).DateEnvoi < ADateLimite) numeros.push_back(n);
  return SupprimerTableau(numeros, AOption);
}

void TServiceLettreEnvoyee::GererSuppressionCibleOuDestinataire(TypeGenreIndividu AGenreCibleOuDestinataire,
                                                                uint32_t ANumeroCibleOuDestinataire) {
  // The rows store the genre as an ordinal, hence the conversion. The genre is needed with the
  // number because the same number can belong to persons of different genres.
  OublierIndividuDesEnvois(*this, *FLettres, ANumeroCibleOuDestinataire, GenreIndividuEnEntier(AGenreCibleOuDestinataire));
}

Ptr<IResultat> TServiceLettreEnvoyee::RecupererStreamFichier(uint32_t ANumeroLettreEnvoyee,
                                                             TFluxSerialisable* AStreamFichier) {
  if (!AStreamFichier) LeverContexteIncorrectLettres();
  FLettres->ControlerArticleExiste(ANumeroLettreEnvoyee);
  // Unlike the template's version, this only reads: the letter's row is not written.
  Fichiers()->GetStreamFichier(FLettres->Lire(ANumeroLettreEnvoyee).NumeroFichierExterne, AStreamFichier);
  return nullptr;
}

// The names are the keys by which RetirerServicesLettres withdraws the same factories, so both
// functions must use identical strings.
void EnregistrerServicesLettres() {
  EnregistrerFabriqueServiceKS("TServiceLettreType", &FabriquerServiceLettreType);
  EnregistrerFabriqueServiceKS("TServiceLettreEnvoyee", &FabriquerServiceLettreEnvoyee);
}

// Withdraws in the reverse order of registration.
void RetirerServicesLettres() {
  RetirerFabriqueServiceKS("TServiceLettreEnvoyee");
  RetirerFabriqueServiceKS("TServiceLettreType");
}

KS_CLASSE_DEFINIE(TServiceLettreType)
KS_CLASSE_DEFINIE(TServiceLettreEnvoyee)

}  // namespace ks
