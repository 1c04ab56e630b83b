/*
 * Creates, changes and deletes SMS templates and sent SMS, which callers name by row number. A
 * change to one row works on a local copy: tests, conversions and field changes come first, and a
 * single write to the table ends it. The two services meet when a template is deleted, because its
 * number must first be cleared from the sent SMS and the absences through their own services.
 * Refusals leave as exceptions, and the one-row operations return a null result on success. Both
 * services are made by functions registered under their class names, so the registration must come
 * before a creation by name.
 */
#include "services/people/ServicesSMS.h"

#include <utility>
#include <vector>

#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_AbsenceEleve.h"
#include "model/services/AccesseursServices.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableCP_SMSType.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "services/people/CoucheCommune.h"

namespace ks {

namespace {

using TTL = TypeTableLiaison;
using OOT = TypeOptionOperationTableau;

// Each line ties a method to the parameter that carries a row number; here they are all template
// numbers. Names are plain strings that the compiler doesn't check, so renaming a method or
// parameter means changing its line too. The suffix ".Elements" points at the numbers inside an
// array parameter.
constexpr TypeLiaisonParametre LiaisonsSMSType[] = {
    {"ModifierLibelle", "ANumeroSMSType"},
    {"ModifierOrigineCreation", "ANumeroSMSType"},
    {"ModifierTexte", "ANumeroSMSType"},
    {"ModifierProposeParDefaut", "ANumeroSMSType"},
    {"ModifierProposeParDefautTableau", "ATableauSMSTypes.Elements"},
    {"Supprimer", "ANumeroSMSType"},
    {"Creer", "ANumeroCree"},
    {"Modifier", "ANumeroSMSType"},
    {"ModifierGenreDestinataire", "ANumeroSMSType"},
    {"ModifierCategorie", "ANumeroSMSType"},
};

// A method has one line for each number it takes, hence four for Creer. Lines without a third
// value name sent SMS, and TTL::SMSType names a template. With TTL::ParGenreIndividu the number
// alone doesn't tell the table, so the last string names the parameter that holds the kind of
// person.
constexpr TypeLiaisonParametre LiaisonsSMSEnvoye[] = {
    {"ModifierSMSType", "ANumeroSMSEnvoye"},
    {"ModifierSMSType", "ANumeroSMSType", TTL::SMSType},
    {"ModifierSMSTypeTableau", "ATableauSMSEnvoyes.Elements"},
    {"ModifierSMSTypeTableau", "ANumeroSMSType", TTL::SMSType},
    {"ModifierEtat", "ANumeroSMSEnvoye"},
    {"Supprimer", "ANumeroSMSEnvoye"},
    {"SupprimerTableau", "ATableauSMSEnvoyes.Elements"},
    {"Creer", "ANumeroCible", TTL::ParGenreIndividu, false, "AGenreCible"},
    {"Creer", "ANumeroDestinataire", TTL::ParGenreIndividu, false, "AGenreDestinataire"},
    {"Creer", "ANumeroSMSType", TTL::SMSType},
    {"Creer", "ANumeroCree"},
    {"GererSuppressionCibleOuDestinataire", "ANumeroCibleOuDestinataire", TTL::ParGenreIndividu, false,
     "AGenreCibleOuDestinataire"},
};

void FabriquerServiceSMSType(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceSMSType>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}
void FabriquerServiceSMSEnvoye(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceSMSEnvoye>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// Turns a result into its exception and raises it. Declencher must not return here, since the
// function is declared noreturn.
[[noreturn]] void LeverResultatSMS(Ptr<IResultat> AResultat) { AResultat->CreerException()->Declencher(); }

// The value is widened to 64 bits before the range test, so a number cast into the enumeration is
// still caught: 3 raises ERangeError.
int32_t OrigineSMSEnEntier(TypeOrigineCreationSMSType A) {
  return EnumereEnEntier(int64_t(A), TypeInfo<TypeOrigineCreationSMSType>());
}

}  // namespace

// --- SMS templates ------------------------------------------------------------------------

TServiceSMSType::TServiceSMSType(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                 TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiSMSType(), IServiceSMSType::IID,
                          LiaisonsSMSType),
      FTypes(ABaseXiKS->XiSMSType()) {}

std::span<const TypeLiaisonParametre> TServiceSMSType::LiaisonsDeclarees() { return LiaisonsSMSType; }

void TServiceSMSType::DeclarerProxies() {
  TServiceReferenceKS::DeclarerProxies();
  RecenserCoucheCommune<IServiceSMSTypeCP>(*this, ListeProxies());
}

// The changer receives a copy of the row, so nothing reaches the table until ModifierArticle. A
// protected or missing row raises in the first call, before the read. The null result means
// success.
template <class F>
Ptr<IResultat> TServiceSMSType::Changer(uint32_t ANumeroSMSType, F&& AChanger) {
  VerifierArticleModifiable(FTypes, ANumeroSMSType);
  TypeSMSType sms = FTypes->Lire(ANumeroSMSType);
  AChanger(sms);
  FTypes->ModifierArticle(ANumeroSMSType, sms);
  return nullptr;
}

// ProposeParDefaut isn't a parameter, so a new template keeps the value InitialiserNouvelArticle
// gave it until Modifier or ModifierProposeParDefaut sets it.
Ptr<IResultat> TServiceSMSType::Creer(TypeOrigineCreationSMSType AOrigineCreation, TypeGenreIndividu AGenreDestinataire,
                                      TypeCategorieMessage ACategorie, const QString& ALibelle, const QString& ATexte,
                                      const TypeOptionsVisibiliteMessage& AOptionsVisibilite, uint32_t& ANumeroCree) {
  // Set first, so that a refusal further down leaves the caller with 0 and not an old number.
  ANumeroCree = 0;
  TypeSMSType sms;
  FTypes->InitialiserNouvelArticle(sms);
  // The three conversions may raise, but so far only the local row has been filled, so the table
  // stays as it was.
  sms._OrigineCreation = OrigineSMSEnEntier(AOrigineCreation);
  sms._GenreDestinataire = GenreIndividuEnEntier(AGenreDestinataire);
  sms._Categorie = CategorieMessageEnEntier(ACategorie);
  sms.Libelle = ALibelle;
  sms.Texte = ATexte;
  sms.ProduitsUtilisateurs = TypeProduitsMessage{TypeProduitMessage::PQS_KS};
  sms._OptionsVisibilite = TMethodesEnsembleOptionVisibiliteMessage::EnsembleEnCardinal(AOptionsVisibilite);
  ANumeroCree = FTypes->CreerArticle(sms);
  return nullptr;
}

Ptr<IResultat> TServiceSMSType::Modifier(uint32_t ANumeroSMSType, TypeOrigineCreationSMSType AOrigineCreation,
                                         TypeGenreIndividu AGenreDestinataire, TypeCategorieMessage ACategorie,
                                         const QString& ALibelle, const QString& ATexte, bool AProposeParDefaut,
                                         const TypeOptionsVisibiliteMessage& AOptionsVisibilite) {
  // Converted before Changer is called, so a value out of range is refused before the row is even
  // looked up, and the lambda only assigns values already tested.
  const int32_t origine = OrigineSMSEnEntier(AOrigineCreation);
  const int32_t genre = GenreIndividuEnEntier(AGenreDestinataire);
  const int32_t categorie = CategorieMessageEnEntier(ACategorie);
  return Changer(ANumeroSMSType, [&](TypeSMSType& s) {
    s._OrigineCreation = origine;
    s._GenreDestinataire = genre;
    s._Categorie = categorie;
    s.Libelle = ALibelle;
    s.Texte = ATexte;
    s.ProposeParDefaut = AProposeParDefaut;
    // Replaces the whole set: whatever products the row had, it holds only PQS_KS after this call.
    s.ProduitsUtilisateurs = TypeProduitsMessage{TypeProduitMessage::PQS_KS};
    s._OptionsVisibilite = TMethodesEnsembleOptionVisibiliteMessage::EnsembleEnCardinal(AOptionsVisibilite);
  });
}

Ptr<IResultat> TServiceSMSType::ModifierGenreDestinataire(uint32_t ANumeroSMSType, TypeGenreIndividu AGenreDestinataire) {
  const int32_t genre = GenreIndividuEnEntier(AGenreDestinataire);
  return Changer(ANumeroSMSType, [&](TypeSMSType& s) { s._GenreDestinataire = genre; });
}

Ptr<IResultat> TServiceSMSType::ModifierCategorie(uint32_t ANumeroSMSType, TypeCategorieMessage ACategorie) {
  const int32_t categorie = CategorieMessageEnEntier(ACategorie);
  return Changer(ANumeroSMSType, [&](TypeSMSType& s) { s._Categorie = categorie; });
}

Ptr<IResultat> TServiceSMSType::ModifierLibelle(uint32_t ANumeroSMSType, const QString& ALibelle) {
  return Changer(ANumeroSMSType, [&](TypeSMSType& s) { s.Libelle = ALibelle; });
}

// The origin arrives as a bare integer, not as the enumeration, so it goes straight to the same
// range test that OrigineSMSEnEntier uses.
Ptr<IResultat> TServiceSMSType::ModifierOrigineCreation(uint32_t ANumeroSMSType, int32_t A_OrigineCreation) {
  const int32_t origine = EnumereEnEntier(A_OrigineCreation, TypeInfo<TypeOrigineCreationSMSType>());
  return Changer(ANumeroSMSType, [&](TypeSMSType& s) { s._OrigineCreation = origine; });
}

Ptr<IResultat> TServiceSMSType::ModifierTexte(uint32_t ANumeroSMSType, const QString& ATexte) {
  return Changer(ANumeroSMSType, [&](TypeSMSType& s) { s.Texte = ATexte; });
}

Ptr<IResultat> TServiceSMSType::ModifierProposeParDefaut(uint32_t ANumeroSMSType, bool AProposeParDefaut) {
  return Changer(ANumeroSMSType, [&](TypeSMSType& s) { s.ProposeParDefaut = AProposeParDefaut; });
}

// The helper is handed the one-row method, so the protection test in Changer applies to the rows
// of the array as well.
Ptr<IResultat> TServiceSMSType::ModifierProposeParDefautTableau(std::span<const uint32_t> ATableauSMSTypes,
                                                                bool AProposeParDefaut, OOT AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, FTypes,
                                  ATableauSMSTypes, AOption,
                                  [&](uint32_t n) { return ModifierProposeParDefaut(n, AProposeParDefaut); });
}

// The order matters: test the template, clear its number from the rows that name it, then delete
// it. A protected template is refused before any of those rows is touched.
Ptr<IResultat> TServiceSMSType::Supprimer(uint32_t ANumeroSMSType) {
  TTransactionService transaction(*this);
  VerifierArticleSupprimable(FTypes, ANumeroSMSType);
  TBaseXiKS* base = BaseXiKS();
  // The array calls report failure through their result, which would be lost if ignored. An error
  // is raised here, so the template isn't deleted while rows may still name it; a null result
  // counts as success.
  const auto sansErreur = [](const Ptr<IResultat>& AResultat) {
    if (AResultat && AResultat->EstErreur()) LeverResultatSMS(AResultat);
  };
  // The numbers are collected before the change, because setting the template to 0 takes the rows
  // out of the very selection being read.
  const TCardinalDynArray envoyes = base->XiSMSEnvoye()->IdentsParSMSType(ANumeroSMSType);
  if (!envoyes.empty())
    sansErreur(ServiceDeBase<IServiceSMSEnvoye>(*base)->ModifierSMSTypeTableau(envoyes, 0, OOT::OOT_ContinuerSiErreur));
  // An absence holds two template numbers, one for the pupil and one for the responsible person.
  // The same absence can be in both lists, and each list clears only its own field.
  TXiAbsenceEleve* absences = base->XiAbsenceEleve();
  const TCardinalDynArray eleves = absences->IdentsParSMSTypeEleve(ANumeroSMSType);
  const TCardinalDynArray responsables = absences->IdentsParSMSTypeResponsable(ANumeroSMSType);
  if (!eleves.empty() || !responsables.empty()) {
    const Ptr<IServiceAbsenceEleve> service = ServiceDeBase<IServiceAbsenceEleve>(*base);
    if (!eleves.empty()) sansErreur(service->ModifierSMSTypeEleveTableau(eleves, 0, OOT::OOT_ContinuerSiErreur));
    if (!responsables.empty())
      sansErreur(service->ModifierSMSTypeResponsableTableau(responsables, 0, OOT::OOT_ContinuerSiErreur));
  }
  FTypes->SupprimerArticle(ANumeroSMSType);
  // Reached only when the clearing and the deletion have all passed; an exception leaves the
  // method before this call.
  transaction.Terminer(nullptr);
  return nullptr;
}

// --- sent SMS -----------------------------------------------------------------------------

TServiceSMSEnvoye::TServiceSMSEnvoye(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                     TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiSMSEnvoye(), IServiceSMSEnvoye::IID,
                          LiaisonsSMSEnvoye),
      FSMS(ABaseXiKS->XiSMSEnvoye()),
      FTirage(&EntierAleatoire) {}

std::span<const TypeLiaisonParametre> TServiceSMSEnvoye::LiaisonsDeclarees() { return LiaisonsSMSEnvoye; }

// Records an SMS with copies of the names, label and text given by the caller; none of them is
// read back from the numbered rows. The tests run before CreerArticle, the single write.
Ptr<IResultat> TServiceSMSEnvoye::Creer(const QString& APNSMID, TDateTime ADateEnvoi, TypeGenreIndividu AGenreCible,
                                        const QString& ANomCible, const QString& ANomClasseCible, uint32_t ANumeroCible,
                                        TypeGenreIndividu AGenreDestinataire, const QString& ANomDestinataire,
                                        const QString& ATelDestinataire, uint32_t ANumeroDestinataire,
                                        const QString& ALibelleSMSType, uint32_t ANumeroSMSType, const QString& ATexte,
                                        uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  TypeSMSEnvoye sms;
  FSMS->InitialiserNouvelArticle(sms);
  // Both kinds are converted before the phone number is tested, so a call wrong on both counts
  // raises ERangeError. The integers serve again below as table indexes.
  sms._GenreCible = GenreIndividuEnEntier(AGenreCible);
  sms._GenreDestinataire = GenreIndividuEnEntier(AGenreDestinataire);
  if (ATelDestinataire.isEmpty()) Nouveau<TResultatBaseContexteIncorrect>()->CreerException()->Declencher();
  sms.VMSMID = APNSMID;
  // A given identifier skips the loop and is kept as it is. An empty one enters it, and each
  // candidate is looked up before the loop ends. On 14 March 2024 at 09:05:07 a draw of 41 gives
  // "240314090507" and "0000000042", 22 characters; if that is held, a draw of 42 gives
  // "0000000043". The added 1 turns a draw of 0 to 2147483646 into 1 to 2147483647, still within
  // 32 bits.
  while (sms.VMSMID.isEmpty() || (APNSMID.isEmpty() && FSMS->NumeroParVMSMID(sms.VMSMID) != 0))
    sms.VMSMID = FormatDateTime(QStringLiteral("yymmddhhnnss"), Now(), FormatSettingsUtilisateur()) +
                 QString::number(1 + FTirage(2147483647)).rightJustified(10, QLatin1Char('0'));
  sms.DateEnvoi = ADateEnvoi;
  sms.NomCible = ANomCible;
  sms.NomClasseCible = ANomClasseCible;
  sms.NumeroCible = ANumeroCible;
  sms.NomDestinataire = ANomDestinataire;
  sms.TelDestinataire = ATelDestinataire;
  sms.NumeroDestinataire = ANumeroDestinataire;
  // The label is stored beside the number so that it outlives the template, whose deletion sets
  // only the number to 0.
  sms.LibelleSMSType = ALibelleSMSType;
  sms.NumeroSMSType = ANumeroSMSType;
  sms.Texte = ATexte;
  sms.CodeStatut = 0;
  sms.ProduitEnvoyeur = TypeProduitMessage::PQS_KS;
  // The recipient and the target by their kind (the table declares no reference for them).
  const std::vector<TXiClientServeur_*>& tables = BaseXiKS()->AssocParGenre().Tables(TypeInfo<TypeGenreIndividu>());
  // The kind is the index into the tables. A number of 0 means no row and is skipped, as is a kind
  // beyond the list or without a table. Target 99 of kind GI_Etudiant with no such row raises
  // EExceptionArticleInexistant before anything is written.
  for (const auto& [genre, numero] :
       {std::pair{sms._GenreCible, ANumeroCible}, std::pair{sms._GenreDestinataire, ANumeroDestinataire}})
    if (numero != 0 && size_t(genre) < tables.size() && tables[size_t(genre)])
      tables[size_t(genre)]->ControlerArticleExiste(numero);
  ANumeroCree = FSMS->CreerArticle(sms);
  return nullptr;
}

// A template number of 0 detaches the SMS from its template; the deletion of a template uses it
// this way. Only the existence of the SMS is tested first, and its label stays unchanged.
Ptr<IResultat> TServiceSMSEnvoye::ModifierSMSType(uint32_t ANumeroSMSEnvoye, uint32_t ANumeroSMSType) {
  FSMS->ControlerArticleExiste(ANumeroSMSEnvoye);
  TypeSMSEnvoye sms = FSMS->Lire(ANumeroSMSEnvoye);
  sms.NumeroSMSType = ANumeroSMSType;
  FSMS->ModifierArticle(ANumeroSMSEnvoye, sms);
  return nullptr;
}

Ptr<IResultat> TServiceSMSEnvoye::ModifierSMSTypeTableau(std::span<const uint32_t> ATableauSMSEnvoyes,
                                                         uint32_t ANumeroSMSType, OOT AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, FSMS,
                                  ATableauSMSEnvoyes, AOption,
                                  [&](uint32_t n) { return ModifierSMSType(n, ANumeroSMSType); });
}

// Status, error text and cost overwrite the previous report together. They are stored as received,
// so a cost of -0.25 stays negative.
Ptr<IResultat> TServiceSMSEnvoye::ModifierEtat(uint32_t ANumeroSMSEnvoye, int32_t ACodeStatut, const QString& AErreur,
                                               double ACout) {
  VerifierArticleModifiable(FSMS, ANumeroSMSEnvoye);
  TypeSMSEnvoye sms = FSMS->Lire(ANumeroSMSEnvoye);
  sms.CodeStatut = ACodeStatut;
  sms.Erreur = AErreur;
  sms.Cout = ACout;
  FSMS->ModifierArticle(ANumeroSMSEnvoye, sms);
  return nullptr;
}

Ptr<IResultat> TServiceSMSEnvoye::Supprimer(uint32_t ANumeroSMSEnvoye) {
  TTransactionService transaction(*this);
  VerifierArticleSupprimable(FSMS, ANumeroSMSEnvoye);
  FSMS->SupprimerArticle(ANumeroSMSEnvoye);
  transaction.Terminer(nullptr);
  return nullptr;
}

// Rows go through Supprimer, so each deletion has its own test and opens its own transaction,
// while the helper is asked for none.
Ptr<IResultat> TServiceSMSEnvoye::SupprimerTableau(std::span<const uint32_t> ATableauSMSEnvoyes, OOT AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FSMS,
                                  ATableauSMSEnvoyes, AOption, [&](uint32_t n) { return Supprimer(n); });
}

// The numbers are copied first, so the deletions don't run while the table's own list is being
// walked.
Ptr<IResultat> TServiceSMSEnvoye::SupprimerTous(OOT AOption) {
  TCardinalDynArray numeros;
  for (const uint32_t n : FSMS->Numeros()) numeros.push_back(n);
  return SupprimerTableau(numeros, AOption);
}

// The kind goes along with the number because persons of different kinds may share a number. For a
// deleted pupil, an SMS about them ends with NumeroCible 0 and still shows the copied name.
void TServiceSMSEnvoye::GererSuppressionCibleOuDestinataire(TypeGenreIndividu AGenreCibleOuDestinataire,
                                                            uint32_t ANumeroCibleOuDestinataire) {
  OublierIndividuDesEnvois(*this, *FSMS, ANumeroCibleOuDestinataire, GenreIndividuEnEntier(AGenreCibleOuDestinataire));
}

// The strings are the keys of the registry; RetirerServicesSMS must use the same ones to take the
// makers out.
void EnregistrerServicesSMS() {
  EnregistrerFabriqueServiceKS("TServiceSMSType", &FabriquerServiceSMSType);
  EnregistrerFabriqueServiceKS("TServiceSMSEnvoye", &FabriquerServiceSMSEnvoye);
}

void RetirerServicesSMS() {
  RetirerFabriqueServiceKS("TServiceSMSEnvoye");
  RetirerFabriqueServiceKS("TServiceSMSType");
}

KS_CLASSE_DEFINIE(TServiceSMSType)
KS_CLASSE_DEFINIE(TServiceSMSEnvoye)

}  // namespace ks
