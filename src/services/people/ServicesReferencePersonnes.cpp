/*
 * Creates, changes and deletes the rows of the small lists that people's records draw on (titles,
 * countries, places, insurers and the like), one service to a table. An operation tests the
 * caller's right, then works through shared helpers: a new row starts from the table's defaults, a
 * change reads the row and writes it back whole. Deletion either leaves a row still in use where
 * it is or, for insurers, mutual insurers and contribution reasons, first clears it from the
 * students through their own service. Bulk methods test the right for the whole array, then hand
 * ExecuterOperationTableau a function that treats one number. The link arrays tell which
 * parameters carry row numbers, and the table at the end pairs each service with its maker for
 * registration.
 */
#include "services/people/ServicesReferencePersonnes.h"

#include <type_traits>

#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_Assurance.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_LienParente.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_ModaliteAdmission.h"
#include "model/tables/TableKS_MotifCotisation.h"
#include "model/tables/TableKS_Mutuelle.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Profession.h"
#include "model/tables/TableKS_Province.h"
#include "model/tables/TableKS_Situation.h"
#include "model/tables/TableKS_Stage.h"

namespace ks {

namespace {

using L = TypeLiaisonParametre;
// Marks a parameter whose number belongs to the countries and not to the service's own table;
// LiaisonsLieu uses it.
constexpr TypeTableLiaison Pays = TypeTableLiaison::Pays;

// An entry names a method and one of its parameters that carries row numbers, which cross to a
// client as idents. With no table given, the number belongs to the service's own table.
// ".Elements" means each element of the array: title 3 whose ident is 0x303 travels as 0x303.
// Parameters that are no row number, such as a name or the option, have no entry.
constexpr L LiaisonsCivilite[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierNom", "ANumeroCivilite"},
    {"Supprimer", "ANumeroCivilite"},
    {"SupprimerTableau", "ATableauCivilites.Elements"},
};
// The entry ending in true designates a whole record, ASituation, where the others designate a
// number or the elements of an array. CreerSurModele has two entries, one for the record it
// receives and one for the number it answers.
constexpr L LiaisonsSituation[] = {
    {"CreerSurModele", "ASituation", TypeTableLiaison::Service, true},
    {"CreerSurModele", "ANumeroCree"},
    {"Creer", "ANumeroCree"},
    {"ModifierLibelle", "ANumeroSituation"},
    {"Supprimer", "ANumeroSituation"},
    {"SupprimerTableau", "ATableauSituations.Elements"},
};
constexpr L LiaisonsProfession[] = {
    {"CreerSurModele", "AProfession", TypeTableLiaison::Service, true},
    {"CreerSurModele", "ANumeroCree"},
    {"Creer", "ANumeroCree"},
    {"ModifierLibelle", "ANumeroProfession"},
    {"Supprimer", "ANumeroProfession"},
    {"SupprimerTableau", "ATableauProfessions.Elements"},
};
constexpr L LiaisonsPays[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierNom", "ANumeroPays"},
    {"ModifierNationalite", "ANumeroPays"},
    {"ModifierCode", "ANumeroPays"},
    {"Supprimer", "ANumeroPays"},
};
constexpr L LiaisonsProvince[] = {
    {"Creer", "ANumeroCree"},
    {"Modifier", "ANumeroProvince"},
    {"Supprimer", "ANumeroProvince"},
};
// Modifier takes both a number and a record, hence its two entries under the same method name.
constexpr L LiaisonsLienParente[] = {
    {"CreerSurModele", "ALienParente", TypeTableLiaison::Service, true},
    {"CreerSurModele", "ANumeroCree"},
    {"Creer", "ANumeroCree"},
    {"Modifier", "ANumeroLienParente"},
    {"Modifier", "ALienParente", TypeTableLiaison::Service, true},
    {"ModifierLibelle", "ANumeroLienParente"},
    {"Supprimer", "ANumeroLienParente"},
    {"SupprimerTableau", "ATableauLiensParente.Elements"},
};
// Places carry numbers of two tables in one call: in ModifierPays the first is a place and the
// second a country. Without the Pays mark the country's number would be looked up among the
// places.
constexpr L LiaisonsLieu[] = {
    {"Creer", "ANumeroCree"},
    {"Creer", "ANumeroPays", Pays},
    {"ModifierLibelle", "ANumeroLieu"},
    {"ModifierPays", "ANumeroLieu"},
    {"ModifierPays", "ANumeroPays", Pays},
    {"ModifierPaysTableau", "ATableauLieux.Elements"},
    {"ModifierPaysTableau", "ANumeroPays", Pays},
    {"Supprimer", "ANumeroLieu"},
};

constexpr L LiaisonsModaliteAdmission[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierLibelle", "ANumeroModaliteAdmission"},
    {"Supprimer", "ANumeroModaliteAdmission"},
};

constexpr L LiaisonsAssurance[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierNom", "ANumeroAssurance"},
    {"Supprimer", "ANumeroAssurance"},
    {"SupprimerTableau", "ATableauAssurances.Elements"},
};
constexpr L LiaisonsMutuelle[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierNom", "ANumeroMutuelle"},
    {"Supprimer", "ANumeroMutuelle"},
    {"SupprimerTableau", "ATableauMutuelles.Elements"},
};
constexpr L LiaisonsMotifCotisation[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierNom", "ANumeroMotifCotisation"},
    {"Supprimer", "ANumeroMotifCotisation"},
    {"SupprimerTableau", "ATableauMotifsCotisation.Elements"},
};
// Elements of the bulk deletion and the single numbers alike belong to the benefits; the
// internships that hold them appear in no parameter.
constexpr L LiaisonsAvantageEnNature[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierLibelle", "ANumeroAvantageEnNature"},
    {"Supprimer", "ANumeroAvantageEnNature"},
    {"SupprimerTableau", "ATableauAvantagesEnNature.Elements"},
};

// Raises the refusal as the exception it makes for itself. ARefus is dereferenced, so it must not
// be nil. The noreturn mark tells the compiler that the code after a call is reached only when no
// refusal was raised.
[[noreturn]] void Lever(Ptr<IResultat> ARefus) { ARefus->CreerException()->Declencher(); }

// A row of table X from its defaults, AModifier applied, created: its number.
template <class X, class F>
uint32_t CreerDepuisDefauts(X& ATable, F&& AModifier) {
  // The record type is deduced from what Lire returns; inside decltype the call is never run, so
  // no row 0 is read.
  std::remove_cvref_t<decltype(ATable.Lire(0))> r;
  // The defaults come before AModifier, so a caller sets just the fields it knows. In the other
  // order they could overwrite what it had set.
  ATable.InitialiserNouvelArticle(r);
  AModifier(r);
  // When the table refuses the row, the exception leaves before any number is returned, and the
  // callers' ANumeroCree keeps the 0 they gave it beforehand.
  return ATable.CreerArticle(r);
}

// Reads row ANumero of X (EExceptionArticleInexistant when none), applies AModifier, writes it back.
template <class X, class F>
void ModifierLigne(X& ATable, uint32_t ANumero, F&& AModifier) {
  // As in CreerDepuisDefauts, the type comes from Lire's return type without a read.
  std::remove_cvref_t<decltype(ATable.Lire(0))> r;
  // A missing row ends the method here, before AModifier has run.
  ATable.LireArticle(ANumero, r);
  AModifier(r);
  // The whole record goes back, not one field. Changing the code of a country rewrites its name
  // and nationality too, with the values just read.
  ATable.ModifierArticle(ANumero, r);
}

// Deletes row ANumero of ATable unless a row refers to it; answers whether
// it went. Every list here lets a row be deleted exactly when no row refers
// to it (ArticleSupprimable), and the table's own deletion makes that search
// before it changes anything: the search is made once, by the table, and
// its refusal of this row is the answer (the table is left as it was).
bool SupprimerSiNonReference(TXiClientServeur_& ATable, uint32_t ANumero) {
  // Only a refusal for reference is caught; another exception, such as one for a row that does not
  // exist, goes through to the caller.
  try {
    ATable.SupprimerArticle(ANumero);
    return true;
  } catch (const EExceptionReferencementArticleSurSuppression& e) {
    // The refusal counts as an answer only when it names this very table and row. While row 5 is
    // being deleted, a refusal naming row 5 of ATable gives false; one naming row 8, or a row of
    // another table, is raised again, since it says nothing about row 5 being in use.
    if (e.Table() != &ATable || e.NumeroArticle() != ANumero) throw;
    return false;
  }
}

// Deletes row ANumero (0 and a missing row refused with EExceptionArticleInexistant)
// in a transaction of its own; a row still in use is kept, and then
// ARefus (nil: nothing) is raised.
void SupprimerReference(TServiceBaseTransactionnel& AService, TXiClientServeur_& ATable, uint32_t ANumero,
                        Ptr<IResultat> ARefus) {
  // Opened before the checks, so each exit by exception leaves the transaction without its
  // Terminer.
  TTransactionService transaction(AService);
  ATable.ControlerArticleExiste(ANumero);
  // With a nil ARefus a row still in use falls through to Terminer and the method returns
  // normally: the caller gets no sign that the row stayed. With a refusal given, Lever leaves
  // before Terminer.
  if (!SupprimerSiNonReference(ATable, ANumero) && ARefus) Lever(ARefus);
  transaction.Terminer(nullptr);
}

// Deletes row ANumero of ATable (which must exist and let itself be
// deleted) after setting to 0, through the students' service, the field of
// every student AEleves gives (AModifier: that field's setter), in a
// transaction of its own: a student the service refuses ends it all, the
// students and the row as they were.
void SupprimerApresEleves(TServiceReferenceKS& AService, TXiClientServeur_& ATable, uint32_t ANumero,
                          TCardinalDynArray (TXiEleve::*AEleves)(uint32_t),
                          void (IServiceEleve::*AModifier)(uint32_t, uint32_t)) {
  // Made ahead of the transaction and of the students, so a row that is missing or that the table
  // protects is refused before any of them is touched.
  AService.VerifierArticleSupprimable(&ATable, ANumero);
  TTransactionService transaction(AService);
  TBaseXiKS* base = AService.BaseXiKS();
  // The list is complete before the loop starts. Each setter call below removes one student from
  // what this search would find, so searching again while changing would walk over a moving
  // result.
  const TCardinalDynArray eleves = (base->XiEleve()->*AEleves)(ANumero);
  // The students' service is asked for only when there is a student to change, so a row nobody
  // holds can be deleted even where the base has no proxy list.
  if (!eleves.empty()) {
    TListeProxiesServicesInvocables* liste = base->ListeProxies();
    const Ptr<IServiceEleve> service = liste ? liste->GetService<IServiceEleve>() : Ptr<IServiceEleve>();
    // With students to clear and no service to do it, the deletion is refused rather than done
    // around that service.
    if (!service) Lever(Nouveau<TResultatBaseContexteIncorrect>());
    // 0 means none. If students 12 and 15 hold insurer 4, the service is called with (12, 0) then
    // (15, 0), and row 4 goes afterwards.
    for (uint32_t eleve : eleves) (service.get()->*AModifier)(eleve, 0);
  }
  // Last, because the table refuses to delete a row that is still referred to. This call is not
  // wrapped by SupprimerSiNonReference: a reference from elsewhere than the students comes out as
  // the table's own exception, before Terminer.
  ATable.SupprimerArticle(ANumero);
  transaction.Terminer(nullptr);
}

// Each instantiation gives a function of the same signature, which is what
// FabriquesReferencePersonnes can store. The new service is not handed back to the caller.
template <class S>
void Fabriquer(const TypeCreationServiceKS& ACreation) {
  Nouveau<S>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// --- titles ---------------------------------------------------------------------------

TServiceCivilite::TServiceCivilite(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                   TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiCivilite(), IServiceCivilite::IID,
                          LiaisonsCivilite),
      FTable(ABaseXiKS->XiCivilite()) {}

// Gives the links without an instance, from the same array that the constructor passes to its base
// class. The array has static storage, so the span stays valid for the whole run.
std::span<const TypeLiaisonParametre> TServiceCivilite::LiaisonsDeclarees() { return LiaisonsCivilite; }

// Either right is enough: a user who may change students but not parents can still edit the
// titles, while one who holds neither is refused.
void TServiceCivilite::ExigerDroit() { ExigerUnDe({Droit::ModifierEleve, Droit::ModifierParent}); }

// The number is set to 0 before the right is tested, so a refused call leaves 0, which designates
// no row, and not whatever the caller's variable held. The other creations of these services
// follow the same order.
void TServiceCivilite::Creer(const QString& ANom, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerDroit();
  ANumeroCree = CreerDepuisDefauts(*FTable, [&](TypeCivilite& r) { r.Nom = ANom; });
}

void TServiceCivilite::ModifierNom(uint32_t ANumeroCivilite, const QString& ANom) {
  ExigerDroit();
  // Beyond the existence of the row, which the read in ModifierLigne would test too, this asks
  // whether the table lets the row be modified; both are settled before the row is read for
  // change.
  VerifierArticleModifiable(FTable, ANumeroCivilite);
  ModifierLigne(*FTable, ANumeroCivilite, [&](TypeCivilite& r) { r.Nom = ANom; });
}

namespace {

// Supprimer's work once its right is checked: the row, in a transaction of
// its own; a row still in use is refused with TResultatBaseArticleParDefaut.
void SupprimerCiviliteDroitVerifie(TServiceCivilite& AService, TXiCivilite& ATable, uint32_t ANumero) {
  // Each title has its own transaction, also when it is one element of SupprimerTableau, so a
  // refused title does not involve those already deleted.
  TTransactionService transaction(AService);
  // VerifierArticleSupprimable's refusal, the reference search made once.
  ATable.ControlerArticleExiste(ANumero);
  // Unlike SupprimerReference with a nil refusal, a title in use is reported. The result is built
  // on the table's persistence and raised before Terminer.
  if (!SupprimerSiNonReference(ATable, ANumero))
    Lever(Nouveau<TResultatBaseArticleParDefaut>(ATable.GetPersistance().get()));
  transaction.Terminer(nullptr);
}

}  // namespace

// Differs from the step of SupprimerTableau by the right alone, which is tested here for a single
// title.
void TServiceCivilite::Supprimer(uint32_t ANumeroCivilite) {
  ExigerDroit();
  SupprimerCiviliteDroitVerifie(*this, *FTable, ANumeroCivilite);
}

Ptr<IResultat> TServiceCivilite::SupprimerTableau(std::span<const uint32_t> ATableauCivilites,
                                                  TypeOptionOperationTableau AOption) {
  // The right is checked once, for the whole array, before the first element:
  // the same caller deletes every element in this one call, and a deletion
  // of titles changes no right, so each element's step leaves it out.
  ExigerDroit();
  // The function given treats one title: nullptr means done, and a refusal comes out as an
  // exception that the bulk operation records. For titles 1, 2 and 3 with 2 in use and
  // OOT_ContinuerSiErreur, 1 and 3 go, the result counts two successes and lists 2 as failed, with
  // the refusal as its child.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FTable,
                                  ATableauCivilites, AOption, [this](uint32_t ANumero) -> Ptr<IResultat> {
                                    SupprimerCiviliteDroitVerifie(*this, *FTable, ANumero);
                                    return nullptr;
                                  });
}

// --- family situations ----------------------------------------------------------------

TServiceSituation::TServiceSituation(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                     TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiSituation(), IServiceSituation::IID,
                          LiaisonsSituation),
      FTable(ABaseXiKS->XiSituation()) {}

std::span<const TypeLiaisonParametre> TServiceSituation::LiaisonsDeclarees() { return LiaisonsSituation; }

// The caller's record is created as it stands: InitialiserNouvelArticle is not called, so a field
// left blank gets no default here. Creer is the path that starts from the defaults.
void TServiceSituation::CreerSurModele(TypeSituation& ASituation, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerUnDe({Droit::ModifierParent});
  ANumeroCree = FTable->CreerArticle(ASituation);
}

void TServiceSituation::Creer(const QString& ALibelle, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  // Situations take the parents' right alone; the right to change students, enough for titles and
  // countries, does not open this list.
  ExigerUnDe({Droit::ModifierParent});
  ANumeroCree = CreerDepuisDefauts(*FTable, [&](TypeSituation& r) { r.Libelle = ALibelle; });
}

void TServiceSituation::ModifierLibelle(uint32_t ANumeroSituation, const QString& ALibelle) {
  ExigerUnDe({Droit::ModifierParent});
  // No VerifierArticleModifiable here, unlike the titles: a missing row is refused by the read,
  // and the write is left to the table's own rules.
  ModifierLigne(*FTable, ANumeroSituation, [&](TypeSituation& r) { r.Libelle = ALibelle; });
}

void TServiceSituation::Supprimer(uint32_t ANumeroSituation) {
  ExigerUnDe({Droit::ModifierParent});
  // The nil refusal means that a situation still in use is kept without an error. A missing number
  // still raises EExceptionArticleInexistant.
  SupprimerReference(*this, *FTable, ANumeroSituation, nullptr);
}

Ptr<IResultat> TServiceSituation::SupprimerTableau(std::span<const uint32_t> ATableauSituations,
                                                   TypeOptionOperationTableau AOption) {
  // Supprimer tests the same right for each element; this earlier test refuses the call as a
  // whole, an empty array included, before the bulk operation starts.
  ExigerUnDe({Droit::ModifierParent});
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FTable,
                                  ATableauSituations, AOption, [this](uint32_t ANumero) -> Ptr<IResultat> {
                                    // A situation kept because it is in use returns normally from
                                    // Supprimer, so this function answers nullptr for it just as
                                    // for one that was deleted.
                                    Supprimer(ANumero);
                                    return nullptr;
                                  });
}

// --- professions ------------------------------------------------------------------------

TServiceProfession::TServiceProfession(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                       TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiProfession(), IServiceProfession::IID,
                          LiaisonsProfession),
      FTable(ABaseXiKS->XiProfession()) {}

std::span<const TypeLiaisonParametre> TServiceProfession::LiaisonsDeclarees() { return LiaisonsProfession; }

// Same contract as for the situations: the record is written without defaults, and the number
// stays 0 if the right or the table refuses.
void TServiceProfession::CreerSurModele(TypeProfession& AProfession, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerUnDe({Droit::ModifierParent});
  ANumeroCree = FTable->CreerArticle(AProfession);
}

void TServiceProfession::Creer(const QString& ALibelle, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerUnDe({Droit::ModifierParent});
  ANumeroCree = CreerDepuisDefauts(*FTable, [&](TypeProfession& r) { r.Libelle = ALibelle; });
}

// Reads the row and puts it back with the new label, so a number that designates nothing is
// refused before any write.
void TServiceProfession::ModifierLibelle(uint32_t ANumeroProfession, const QString& ALibelle) {
  ExigerUnDe({Droit::ModifierParent});
  ModifierLigne(*FTable, ANumeroProfession, [&](TypeProfession& r) { r.Libelle = ALibelle; });
}

void TServiceProfession::Supprimer(uint32_t ANumeroProfession) {
  ExigerUnDe({Droit::ModifierParent});
  // A profession in use stays, and the caller is not told; only a missing row raises.
  SupprimerReference(*this, *FTable, ANumeroProfession, nullptr);
}

Ptr<IResultat> TServiceProfession::SupprimerTableau(std::span<const uint32_t> ATableauProfessions,
                                                    TypeOptionOperationTableau AOption) {
  ExigerUnDe({Droit::ModifierParent});
  // Aucune, because each deletion opens its own transaction in SupprimerReference.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FTable,
                                  ATableauProfessions, AOption, [this](uint32_t ANumero) -> Ptr<IResultat> {
                                    Supprimer(ANumero);
                                    return nullptr;
                                  });
}

// --- countries ---------------------------------------------------------------------------

TServicePays::TServicePays(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiPays(), IServicePays::IID, LiaisonsPays),
      FTable(ABaseXiKS->XiPays()) {}

std::span<const TypeLiaisonParametre> TServicePays::LiaisonsDeclarees() { return LiaisonsPays; }

// The same pair of rights as for the titles, and one of them suffices.
void TServicePays::ExigerDroit() { ExigerUnDe({Droit::ModifierEleve, Droit::ModifierParent}); }

// Three strings in a row: the compiler will not notice two of them swapped. The order is name,
// nationality, code, as in "Italie", "Italienne", "IT", whereas the record TypePays puts the code
// before the name; assigning by field name keeps the two orders apart.
void TServicePays::Creer(const QString& ANom, const QString& ANationalite, const QString& ACode,
                         uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerDroit();
  ANumeroCree = CreerDepuisDefauts(*FTable, [&](TypePays& r) {
    r.Nom = ANom;
    r.Nationalite = ANationalite;
    r.Code = ACode;
  });
}

void TServicePays::ModifierNom(uint32_t ANumeroPays, const QString& ANomPays) {
  ExigerDroit();
  ModifierLigne(*FTable, ANumeroPays, [&](TypePays& r) { r.Nom = ANomPays; });
}

void TServicePays::ModifierNationalite(uint32_t ANumeroPays, const QString& ANationalitePays) {
  ExigerDroit();
  ModifierLigne(*FTable, ANumeroPays, [&](TypePays& r) { r.Nationalite = ANationalitePays; });
}

// Only the code changes; the name and nationality go back as they were read.
void TServicePays::ModifierCode(uint32_t ANumeroPays, const QString& ACodePays) {
  ExigerDroit();
  ModifierLigne(*FTable, ANumeroPays, [&](TypePays& r) { r.Code = ACodePays; });
}

void TServicePays::Supprimer(uint32_t ANumeroPays) {
  ExigerDroit();
  // The refusal is built before the deletion is tried and serves only if the country is still in
  // use. It is then raised, where the situations and professions pass nil and say nothing.
  SupprimerReference(*this, *FTable, ANumeroPays, Nouveau<TResultatBaseSuppressionElementImpossible>());
}

// --- provinces ---------------------------------------------------------------------------

TServiceProvince::TServiceProvince(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                   TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiProvince(), IServiceProvince::IID,
                          LiaisonsProvince),
      FTable(ABaseXiKS->XiProvince()) {}

std::span<const TypeLiaisonParametre> TServiceProvince::LiaisonsDeclarees() { return LiaisonsProvince; }

// Provinces follow the rights of titles and countries: one of the two is enough.
void TServiceProvince::ExigerDroit() { ExigerUnDe({Droit::ModifierEleve, Droit::ModifierParent}); }

void TServiceProvince::Creer(const QString& ANom, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerDroit();
  ANumeroCree = CreerDepuisDefauts(*FTable, [&](TypeProvince& r) { r.Nom = ANom; });
}

void TServiceProvince::Modifier(uint32_t ANumeroProvince, const QString& ANomProvince) {
  ExigerDroit();
  // Settles that the row exists and that the table lets it be modified, before the name is
  // touched.
  VerifierArticleModifiable(FTable, ANumeroProvince);
  ModifierLigne(*FTable, ANumeroProvince, [&](TypeProvince& r) { r.Nom = ANomProvince; });
}

void TServiceProvince::Supprimer(uint32_t ANumeroProvince) {
  ExigerDroit();
  // A province that a row refers to is kept and the refusal raised, as for the countries.
  SupprimerReference(*this, *FTable, ANumeroProvince, Nouveau<TResultatBaseSuppressionElementImpossible>());
}

// --- kinship links ---------------------------------------------------------------------

TServiceLienParente::TServiceLienParente(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                         TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiLienParente(), IServiceLienParente::IID,
                          LiaisonsLienParente),
      FTable(ABaseXiKS->XiLienParente()) {}

std::span<const TypeLiaisonParametre> TServiceLienParente::LiaisonsDeclarees() { return LiaisonsLienParente; }

// Three different rights guard this list: creation needs CreerParent, a change ModifierParent and
// a deletion SupprimerParent. A user may hold one without the others.
void TServiceLienParente::CreerSurModele(TypeLienParente& ALienParente, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerUnDe({Droit::CreerParent});
  ANumeroCree = FTable->CreerArticle(ALienParente);
}

void TServiceLienParente::Creer(const QString& ALibelle, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerUnDe({Droit::CreerParent});
  ANumeroCree = CreerDepuisDefauts(*FTable, [&](TypeLienParente& r) { r.Libelle = ALibelle; });
}

// Replaces the stored row by the caller's whole record, whatever fields it holds, except the
// ident.
void TServiceLienParente::Modifier(uint32_t ANumeroLienParente, TypeLienParente& ALienParente) {
  ExigerUnDe({Droit::ModifierParent});
  TypeLienParente stocke;
  // Read for two reasons: a missing row is refused while the caller's record is still unchanged,
  // and the stored ident becomes known.
  FTable->LireArticle(ANumeroLienParente, stocke);
  // The ident is how clients designate the row, so it must survive the rewriting. If the stored
  // row has ident 0x303 and the record arrives with 0, it is written with 0x303. The caller's
  // record is changed too, being passed by reference.
  ALienParente.Ident = stocke.Ident;
  FTable->ModifierArticle(ANumeroLienParente, ALienParente);
}

void TServiceLienParente::ModifierLibelle(uint32_t ANumeroLienParente, const QString& ALibelle) {
  ExigerUnDe({Droit::ModifierParent});
  ModifierLigne(*FTable, ANumeroLienParente, [&](TypeLienParente& r) { r.Libelle = ALibelle; });
}

void TServiceLienParente::Supprimer(uint32_t ANumeroLienParente) {
  ExigerUnDe({Droit::SupprimerParent});
  // A link still in use is kept without an error, because the refusal passed is nil.
  SupprimerReference(*this, *FTable, ANumeroLienParente, nullptr);
}

Ptr<IResultat> TServiceLienParente::SupprimerTableau(std::span<const uint32_t> ATableauLiensParente,
                                                     TypeOptionOperationTableau AOption) {
  // Tested once for the call, then again in Supprimer for each element; the test here also covers
  // an empty array.
  ExigerUnDe({Droit::SupprimerParent});
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FTable,
                                  ATableauLiensParente, AOption, [this](uint32_t ANumero) -> Ptr<IResultat> {
                                    Supprimer(ANumero);
                                    return nullptr;
                                  });
}

// --- places --------------------------------------------------------------------------------

TServiceLieu::TServiceLieu(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiLieu(), IServiceLieu::IID, LiaisonsLieu),
      FTable(ABaseXiKS->XiLieu()) {}

std::span<const TypeLiaisonParametre> TServiceLieu::LiaisonsDeclarees() { return LiaisonsLieu; }

// One of the two rights opens the places, including the change of their country.
void TServiceLieu::ExigerDroit() { ExigerUnDe({Droit::ModifierEleve, Droit::ModifierParent}); }

void TServiceLieu::Creer(const QString& ALibelle, uint32_t ANumeroPays, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerDroit();
  // The true lets 0 through, which means a place without a country; another number must designate
  // an existing country. Tested before the creation, so a wrong country leaves no place behind.
  BaseXiKS()->XiPays()->ControlerArticleExiste(ANumeroPays, true);
  ANumeroCree = CreerDepuisDefauts(*FTable, [&](TypeLieu& r) {
    r.Libelle = ALibelle;
    r.NumeroPays = ANumeroPays;
  });
}

void TServiceLieu::ModifierLibelle(uint32_t ANumeroLieu, const QString& ALibelle) {
  ExigerDroit();
  ModifierLigne(*FTable, ANumeroLieu, [&](TypeLieu& r) { r.Libelle = ALibelle; });
}

// The place is read before the country is tested: with both numbers wrong, the refusal is about
// the place. Nothing is written until both have passed, and a country of 0 removes the one the
// place had.
void TServiceLieu::ModifierPays(uint32_t ANumeroLieu, uint32_t ANumeroPays) {
  ExigerDroit();
  TypeLieu r;
  FTable->LireArticle(ANumeroLieu, r);
  BaseXiKS()->XiPays()->ControlerArticleExiste(ANumeroPays, true);
  r.NumeroPays = ANumeroPays;
  FTable->ModifierArticle(ANumeroLieu, r);
}

Ptr<IResultat> TServiceLieu::ModifierPaysTableau(std::span<const uint32_t> ATableauLieux, uint32_t ANumeroPays,
                                                 TypeOptionOperationTableau AOption) {
  ExigerDroit();
  // ModifierPays does the work for each place and tests the country each time, so an unknown
  // country is refused element by element and not once for the call. No transaction is opened here
  // or in ModifierPays.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, FTable,
                                  ATableauLieux, AOption, [&](uint32_t ANumero) -> Ptr<IResultat> {
                                    ModifierPays(ANumero, ANumeroPays);
                                    return nullptr;
                                  });
}

void TServiceLieu::Supprimer(uint32_t ANumeroLieu) {
  ExigerDroit();
  // A place in use is kept and the refusal raised, which undoes nothing since no row had changed.
  SupprimerReference(*this, *FTable, ANumeroLieu, Nouveau<TResultatBaseSuppressionElementImpossible>());
}

// --- admission modes ---------------------------------------------------------------------

TServiceModaliteAdmission::TServiceModaliteAdmission(TListeProxiesServicesInvocables* AListeProxies,
                                                     TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiModaliteAdmission(),
                          IServiceModaliteAdmission::IID, LiaisonsModaliteAdmission),
      FTable(ABaseXiKS->XiModaliteAdmission()) {}

std::span<const TypeLiaisonParametre> TServiceModaliteAdmission::LiaisonsDeclarees() {
  return LiaisonsModaliteAdmission;
}

void TServiceModaliteAdmission::Creer(const QString& ALibelle, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  // The admission modes take the right to change students and no other; the parents' right does
  // not help here.
  Exiger(Droit::ModifierEleve);
  ANumeroCree = CreerDepuisDefauts(*FTable, [&](TypeModaliteAdmission& r) { r.Libelle = ALibelle; });
}

void TServiceModaliteAdmission::ModifierLibelle(uint32_t ANumeroModaliteAdmission, const QString& ALibelleModalite) {
  Exiger(Droit::ModifierEleve);
  ModifierLigne(*FTable, ANumeroModaliteAdmission, [&](TypeModaliteAdmission& r) { r.Libelle = ALibelleModalite; });
}

void TServiceModaliteAdmission::Supprimer(uint32_t ANumeroModaliteAdmission) {
  Exiger(Droit::ModifierEleve);
  // An admission mode still in use stays in the list without an error, the refusal being nil.
  SupprimerReference(*this, *FTable, ANumeroModaliteAdmission, nullptr);
}

// --- insurers, mutual insurers, contribution reasons ----------------------------------------

TServiceAssurance::TServiceAssurance(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                     TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiAssurance(), IServiceAssurance::IID,
                          LiaisonsAssurance),
      FTable(ABaseXiKS->XiAssurance()) {}

std::span<const TypeLiaisonParametre> TServiceAssurance::LiaisonsDeclarees() { return LiaisonsAssurance; }

void TServiceAssurance::Creer(const QString& ANom, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  Exiger(Droit::ModifierEleve);
  ANumeroCree = CreerDepuisDefauts(*FTable, [&](TypeAssurance& r) { r.Nom = ANom; });
}

void TServiceAssurance::ModifierNom(uint32_t ANumeroAssurance, const QString& ANom) {
  Exiger(Droit::ModifierEleve);
  // Tested before the read, so a row the table protects is refused without being read for change.
  VerifierArticleModifiable(FTable, ANumeroAssurance);
  ModifierLigne(*FTable, ANumeroAssurance, [&](TypeAssurance& r) { r.Nom = ANom; });
}

// Here being held by students does not stop the deletion: their insurer is set to 0 first. A
// caller who must keep those links has to look for them beforehand.
void TServiceAssurance::Supprimer(uint32_t ANumeroAssurance) {
  Exiger(Droit::ModifierEleve);
  // The two members must concern the same field. Both have the types SupprimerApresEleves expects,
  // so a search by insurer paired with the setter of another field would compile, clear the wrong
  // field and leave the references that block the deletion.
  SupprimerApresEleves(*this, *FTable, ANumeroAssurance, &TXiEleve::IdentsParAssurance,
                       &IServiceEleve::ModifierAssurance);
}

Ptr<IResultat> TServiceAssurance::SupprimerTableau(std::span<const uint32_t> ATableauAssurances,
                                                   TypeOptionOperationTableau AOption) {
  Exiger(Droit::ModifierEleve);
  // SiAnnulerSiErreur, where lists that leave the students alone pass Aucune: deleting one element
  // here may rewrite many students. Each element still has the transaction of
  // SupprimerApresEleves.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Suppression,
                                  FTable, ATableauAssurances, AOption, [this](uint32_t ANumero) -> Ptr<IResultat> {
                                    Supprimer(ANumero);
                                    return nullptr;
                                  });
}

TServiceMutuelle::TServiceMutuelle(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                   TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiMutuelle(), IServiceMutuelle::IID,
                          LiaisonsMutuelle),
      FTable(ABaseXiKS->XiMutuelle()) {}

std::span<const TypeLiaisonParametre> TServiceMutuelle::LiaisonsDeclarees() { return LiaisonsMutuelle; }

void TServiceMutuelle::Creer(const QString& ANom, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  Exiger(Droit::ModifierEleve);
  // Starts from the table's defaults and sets the name only.
  ANumeroCree = CreerDepuisDefauts(*FTable, [&](TypeMutuelle& r) { r.Nom = ANom; });
}

void TServiceMutuelle::ModifierNom(uint32_t ANumeroMutuelle, const QString& ANom) {
  Exiger(Droit::ModifierEleve);
  VerifierArticleModifiable(FTable, ANumeroMutuelle);
  ModifierLigne(*FTable, ANumeroMutuelle, [&](TypeMutuelle& r) { r.Nom = ANom; });
}

void TServiceMutuelle::Supprimer(uint32_t ANumeroMutuelle) {
  Exiger(Droit::ModifierEleve);
  // Students of this mutual insurer lose it through their own service, and one student refused
  // there keeps the row and all the links.
  SupprimerApresEleves(*this, *FTable, ANumeroMutuelle, &TXiEleve::IdentsParMutuelle, &IServiceEleve::ModifierMutuelle);
}

Ptr<IResultat> TServiceMutuelle::SupprimerTableau(std::span<const uint32_t> ATableauMutuelles,
                                                  TypeOptionOperationTableau AOption) {
  Exiger(Droit::ModifierEleve);
  // Same transaction mode as the insurers, since an element also changes students.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Suppression,
                                  FTable, ATableauMutuelles, AOption, [this](uint32_t ANumero) -> Ptr<IResultat> {
                                    Supprimer(ANumero);
                                    return nullptr;
                                  });
}

TServiceMotifCotisation::TServiceMotifCotisation(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                                 TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiMotifCotisation(),
                          IServiceMotifCotisation::IID, LiaisonsMotifCotisation),
      FTable(ABaseXiKS->XiMotifCotisation()) {}

std::span<const TypeLiaisonParametre> TServiceMotifCotisation::LiaisonsDeclarees() { return LiaisonsMotifCotisation; }

// A refusal of the right or of the table leaves ANumeroCree at 0.
void TServiceMotifCotisation::Creer(const QString& ANom, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  Exiger(Droit::ModifierEleve);
  ANumeroCree = CreerDepuisDefauts(*FTable, [&](TypeMotifCotisation& r) { r.Nom = ANom; });
}

void TServiceMotifCotisation::ModifierNom(uint32_t ANumeroMotifCotisation, const QString& ANom) {
  Exiger(Droit::ModifierEleve);
  VerifierArticleModifiable(FTable, ANumeroMotifCotisation);
  ModifierLigne(*FTable, ANumeroMotifCotisation, [&](TypeMotifCotisation& r) { r.Nom = ANom; });
}

void TServiceMotifCotisation::Supprimer(uint32_t ANumeroMotifCotisation) {
  Exiger(Droit::ModifierEleve);
  // The search and the setter both concern the contribution reason; they have to be changed
  // together.
  SupprimerApresEleves(*this, *FTable, ANumeroMotifCotisation, &TXiEleve::IdentsParMotifCotisation,
                       &IServiceEleve::ModifierMotifCotisation);
}

Ptr<IResultat> TServiceMotifCotisation::SupprimerTableau(std::span<const uint32_t> ATableauMotifsCotisation,
                                                         TypeOptionOperationTableau AOption) {
  Exiger(Droit::ModifierEleve);
  // An element that nobody holds is deleted without the students' service; one that is held needs
  // it, and its absence is a refusal of that element.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Suppression,
                                  FTable, ATableauMotifsCotisation, AOption, [this](uint32_t ANumero) -> Ptr<IResultat> {
                                    Supprimer(ANumero);
                                    return nullptr;
                                  });
}

// --- benefits in kind ----------------------------------------------------------------------

TServiceAvantageEnNature::TServiceAvantageEnNature(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                                   TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiAvantageEnNature(),
                          IServiceAvantageEnNature::IID, LiaisonsAvantageEnNature),
      FTable(ABaseXiKS->XiAvantageEnNature()) {}

std::span<const TypeLiaisonParametre> TServiceAvantageEnNature::LiaisonsDeclarees() { return LiaisonsAvantageEnNature; }

// Needs the right to change students, although the links to a benefit are held by internships.
void TServiceAvantageEnNature::Creer(const QString& ALibelle, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  Exiger(Droit::ModifierEleve);
  ANumeroCree = CreerDepuisDefauts(*FTable, [&](TypeAvantageEnNature& r) { r.Libelle = ALibelle; });
}

void TServiceAvantageEnNature::ModifierLibelle(uint32_t ANumeroAvantageEnNature, const QString& ALibelle) {
  Exiger(Droit::ModifierEleve);
  // A missing or protected benefit is refused at this point, before the row is read.
  VerifierArticleModifiable(FTable, ANumeroAvantageEnNature);
  ModifierLigne(*FTable, ANumeroAvantageEnNature, [&](TypeAvantageEnNature& r) { r.Libelle = ALibelle; });
}

// Neither of the shared deletions serves here: the links lie in a relation table that is searched
// explicitly, and a benefit in use is refused, not detached as an insurer is.
void TServiceAvantageEnNature::Supprimer(uint32_t ANumeroAvantageEnNature) {
  Exiger(Droit::ModifierEleve);
  // Comes before the transaction, so a missing or protected row is refused without one being
  // opened.
  VerifierArticleSupprimable(FTable, ANumeroAvantageEnNature);
  TTransactionService transaction(*this);
  // The internships' links are theirs: a benefit one of them holds stays, and so do the links.
  if (!BaseXiKS()->XiRelationStageAvantageEnNature()->IdentsParAvantage(ANumeroAvantageEnNature).empty())
    Lever(Nouveau<TResultatBaseSuppressionElementImpossible>());
  // Reached when no internship holds the benefit. Should the table itself find another reference,
  // its own exception leaves here, before Terminer.
  FTable->SupprimerArticle(ANumeroAvantageEnNature);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceAvantageEnNature::SupprimerTableau(std::span<const uint32_t> ATableauAvantagesEnNature,
                                                          TypeOptionOperationTableau AOption) {
  Exiger(Droit::ModifierEleve);
  // Aucune: an element changes the benefit's own row and no student, and Supprimer gives each its
  // transaction.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FTable,
                                  ATableauAvantagesEnNature, AOption, [this](uint32_t ANumero) -> Ptr<IResultat> {
                                    Supprimer(ANumero);
                                    return nullptr;
                                  });
}

// --- registration ------------------------------------------------------------------------

namespace {

// A service's class name, under which its maker is registered and later withdrawn, with the
// function that creates it.
struct TypeFabriqueReference {
  const char* Classe;
  TFabriqueServiceKS Fabrique;
};
// Read by both functions below, so a service added here is registered and withdrawn together. The
// name is a separate string from the template argument beside it: the two must be kept the same by
// hand.
constexpr TypeFabriqueReference FabriquesReferencePersonnes[] = {
    {"TServiceCivilite", &Fabriquer<TServiceCivilite>},   {"TServiceSituation", &Fabriquer<TServiceSituation>},
    {"TServiceProfession", &Fabriquer<TServiceProfession>}, {"TServicePays", &Fabriquer<TServicePays>},
    {"TServiceProvince", &Fabriquer<TServiceProvince>},   {"TServiceLienParente", &Fabriquer<TServiceLienParente>},
    {"TServiceLieu", &Fabriquer<TServiceLieu>},
    {"TServiceModaliteAdmission", &Fabriquer<TServiceModaliteAdmission>},
    {"TServiceAssurance", &Fabriquer<TServiceAssurance>},
    {"TServiceMutuelle", &Fabriquer<TServiceMutuelle>},
    {"TServiceMotifCotisation", &Fabriquer<TServiceMotifCotisation>},
    {"TServiceAvantageEnNature", &Fabriquer<TServiceAvantageEnNature>},
};

}  // namespace

// Walks the table in order and registers each maker under its class name.
void EnregistrerServicesReferencePersonnes() {
  for (const TypeFabriqueReference& f : FabriquesReferencePersonnes) EnregistrerFabriqueServiceKS(f.Classe, f.Fabrique);
}

// Withdraws by name alone. The names come from the same table as the registration, so each one
// withdrawn is one that was registered there.
void RetirerServicesReferencePersonnes() {
  for (const TypeFabriqueReference& f : FabriquesReferencePersonnes) RetirerFabriqueServiceKS(f.Classe);
}

// The same twelve classes as in FabriquesReferencePersonnes; a new service needs its line in both
// places.
KS_CLASSE_DEFINIE(TServiceCivilite)
KS_CLASSE_DEFINIE(TServiceSituation)
KS_CLASSE_DEFINIE(TServiceProfession)
KS_CLASSE_DEFINIE(TServicePays)
KS_CLASSE_DEFINIE(TServiceProvince)
KS_CLASSE_DEFINIE(TServiceLienParente)
KS_CLASSE_DEFINIE(TServiceLieu)
KS_CLASSE_DEFINIE(TServiceModaliteAdmission)
KS_CLASSE_DEFINIE(TServiceAssurance)
KS_CLASSE_DEFINIE(TServiceMutuelle)
KS_CLASSE_DEFINIE(TServiceMotifCotisation)
KS_CLASSE_DEFINIE(TServiceAvantageEnNature)

}  // namespace ks
