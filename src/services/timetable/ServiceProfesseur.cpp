/*
 * Carries out the edits made to teachers, who are rows of the resources table with the genre
 * Professeur. A single edit checks the caller's right, reads a copy of the row, changes it and
 * writes it back, mostly through Setter and ModifierProfesseur; the array operations go through
 * Tableau and repeat the single edit for one teacher after another. Weekly quotas, preferred
 * promotions, promotion costs and CAS identifiers live outside that row, so their methods also
 * work on relation tables or on another service. Edits that write several rows open a transaction,
 * and Terminer must be their last step.
 */
#include "services/timetable/ServiceProfesseur.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/interfaces/ServiceKS_Authentifiant.h"
#include "model/parametres/ConfigurationModele.h"
#include "model/parametres/StatutProfesseurModele.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_CoutHoraire.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Province.h"
#include "model/tables/TableKS_QuotitesProfesseur.h"
#include "model/tables/TableKS_RelationCoutProfesseur.h"
#include "model/tables/TableKS_RelationProfesseurDiplome.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_StatutProfesseur.h"

namespace ks {

namespace {

using LP = TypeLiaisonParametre;
using TL = TypeTableLiaison;

// The number parameters of the teachers' own operations (the service's
// table is the resources'), bound after the resources' own.
constexpr LP LiaisonsProfesseur[] = {
    {"Creer", "ANumeroCree"},
    {"AjouterQuotites", "ANumeroProfesseur"},
    {"AjouterQuotites", "ANumeroCree", TL::QuotitesProfesseur},
    {"AffecterMatieresEnseigneesPourTableau", "ATableauProfesseurs.Elements"},
    {"ModifierAutorisation", "ANumeroRessource"},
    {"ModifierAutorisation", "ANumeroAutorisation", TL::AutorisationProfesseur},
    {"ModifierAutorisationTableau", "ATableauRessource.Elements"},
    {"ModifierAutorisationTableau", "ANumeroAutorisation", TL::AutorisationProfesseur},
    {"ModifierCivilite", "ANumeroRessource"},
    {"ModifierCivilite", "ANumeroCivilite", TL::Civilite},
    {"ModifierCiviliteDuTableau", "ATableauRessources.Elements"},
    {"ModifierCiviliteDuTableau", "ANumeroCivilite", TL::Civilite},
    {"AffecterPromotionsEnseigneesPourTableau", "ATableauProfesseurs.Elements"},
    {"ModifierPrenom", "ANumeroRessource"},
    {"ModifierNomJF", "ANumeroRessource"},
    {"ModifierCodeFiscal", "ANumeroRessource"},
    {"ModifierDate", "ANumeroRessource"},
    {"ModifierVilleNaissance", "ANumeroRessource"},
    {"ModifierVilleNaissance", "ANumeroVille", TL::Lieu},
    {"ModifierAdresse1", "ANumeroRessource"},
    {"ModifierAdresse2", "ANumeroRessource"},
    {"ModifierAdresse3", "ANumeroRessource"},
    {"ModifierAdresse4", "ANumeroRessource"},
    {"ModifierCodePostal", "ANumeroRessource"},
    {"ModifierVille", "ANumeroRessource"},
    {"ModifierVille", "ANumeroVille", TL::Lieu},
    {"ModifierPays", "ANumeroRessource"},
    {"ModifierPays", "ANumeroPays", TL::Pays},
    {"ModifierProvince", "ANumeroRessource"},
    {"ModifierProvince", "ANumeroProvince", TL::Province},
    {"ModifierTelephonePortable", "ANumeroRessource"},
    {"ModifierTelephonePortableIndicatif", "ANumeroRessource"},
    {"ModifierTelephonePortableIndicatifTableau", "ATableauRessources.Elements"},
    {"ModifierTelephoneFixe", "ANumeroRessource"},
    {"ModifierTelephoneBureau", "ANumeroRessource"},
    {"AffecterPhoto", "ANumeroRessource"},
    {"AffecterPhoto", "ANumeroPhoto", TL::FichierExterne},
    {"ModifierApportAnnuelDuTableau", "ATableauRessources.Elements"},
    {"ModifierQuotiteService", "ANumeroRessource"},
    {"ModifierNombreMoisDeTravail", "ANumeroRessource"},
    {"ModifierModeCalculHS", "ANumeroRessource"},
    {"ModifierQuotiteMensuelle", "ANumeroRessource"},
    {"ModifierQuotiteT1", "ANumeroRessource"},
    {"ModifierStatut", "ANumeroRessource"},
    {"ModifierStatut", "ANumeroStatutProfesseur", TL::StatutProfesseur},
    {"ModifierQuotiteT3", "ANumeroRessource"},
    {"ModifierQuotiteT1MaxHebdo", "ANumeroRessource"},
    {"ModifierQuotiteT1MaxCycle", "ANumeroRessource"},
    {"ModifierQuotiteHebdomadaire", "ANumeroRessource"},
    {"AffecterQuotites", "ANumeroRessource"},
    {"EnleverQuotites", "ANumeroRessource"},
    {"ModifierJoursParAnMaximum", "ANumeroRessource"},
    {"ModifierJoursParAnMaximumTableau", "ATableau.Elements"},
    {"ModifierJoursParSemaineMaximum", "ANumeroRessource"},
    {"ModifierJoursParSemaineMaximumTableau", "ATableau.Elements"},
    {"ModifierDemiJoursParSemaineMaximum", "ANumeroRessource"},
    {"ModifierDemiJoursParSemaineMaximumTableau", "ATableau.Elements"},
    {"AjouterDiplomePreferentielTableau", "ATableau.Elements"},
    {"AjouterDiplomePreferentielTableau", "ANumeroDiplome"},
    {"ModifierReceptionSMS", "ANumeroRessource"},
    {"ModifierReceptionSMSTableau", "ATableauRessources.Elements"},
    {"ModifierReceptionEMAIL", "ANumeroRessource"},
    {"ModifierReceptionEMAILTableau", "ATableauRessources.Elements"},
    {"SupprimerDiplomePreferentielTableau", "ATableau.Elements"},
    {"SupprimerDiplomePreferentielTableau", "ANumeroDiplome"},
    {"ModifierCoutParDefaut", "ANumeroRessource"},
    {"ModifierCoutParDefaut", "ANumeroCout", TL::CoutHoraire},
    {"ModifierCoutParDefautTableau", "ATableau.Elements"},
    {"ModifierCoutParDefautTableau", "ANumeroCout", TL::CoutHoraire},
    {"ModifierIdentifiantCAS", "ANumeroRessource"},
    {"EffacerIdentifiantCASTableau", "ATableauRessources.Elements"},
    {"AffecterCoutPromo", "ANumeroRessource"},
    {"AffecterCoutPromo", "ATableauPromo.Elements"},
    {"AffecterCoutPromo", "ATableauCout.Elements", TL::CoutHoraire},
    {"AffecterCoutPromoTableau", "ATableauProfs.Elements"},
    {"AffecterCoutPromoTableau", "ATableauPromo.Elements"},
    {"AffecterCoutPromoTableau", "ATableauCout.Elements", TL::CoutHoraire},
    {"SupprimerAffectationsCoutPromo", "ANumeroRessource"},
};

// No bound on the value of a setter.
constexpr int64_t SansBorneProfesseur = -1;

// Callers count on this never returning: they go on to use the value they have just tested without
// an else branch.
[[noreturn]] void LeverContexteProfesseur() { Nouveau<TResultatBaseContexteIncorrect>()->CreerException()->Declencher(); }

// AValeur when it fits 32 bits; refused otherwise.
int32_t Sur32BitsProfesseur(int64_t AValeur) {
  // The differences given to this function are computed in 64 bits first, so an overflow is seen
  // here instead of wrapping. For example 2000000000 - (-1000000000) gives 3000000000, which is
  // above 2147483647 and is refused.
  if (AValeur < std::numeric_limits<int32_t>::min() || AValeur > std::numeric_limits<int32_t>::max())
    LeverContexteProfesseur();
  return int32_t(AValeur);
}

// The three genres that count as a promotion for a teacher's preferences. Both the adding and the
// removing of a preferred promotion use this test, so a genre accepted by one is accepted by the
// other.
bool EstPromotionProfesseur(TypeGenreRessource AGenre) {
  return AGenre == TypeGenreRessource::Classe || AGenre == TypeGenreRessource::TD ||
         AGenre == TypeGenreRessource::Option;
}

// Nothing here keeps the new object: it is handed the list of proxies, the base and the tables,
// and the pointer returned by Nouveau is dropped at the end of the statement.
void FabriquerServiceProfesseur(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceProfesseur>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// Computes A * B / C rounded to the nearest integer, halves going away from zero. The product is
// taken in 64 bits, so two 32-bit factors cannot overflow it. A zero divisor, or a quotient that
// does not fit 32 bits, gives -1; callers cannot tell that from a true result of -1.
int32_t MulDivProfesseur(int32_t A, int32_t B, int32_t C) {
  if (C == 0) return -1;
  const int64_t produit = int64_t(A) * B;
  int64_t quotient = produit / C;
  const int64_t reste = produit % C;
  // Division truncates towards zero, so the remainder decides whether to move one step further
  // out. 5 * 1 / 2 gives quotient 2 and remainder 1; 2 * 1 >= 2, so the result is 3. With -5 the
  // quotient is -2, the signs differ, and the step is -1, which gives -3.
  if (2 * std::llabs(reste) >= std::llabs(int64_t(C))) quotient += (produit < 0) != (C < 0) ? -1 : 1;
  if (quotient < std::numeric_limits<int32_t>::min() || quotient > std::numeric_limits<int32_t>::max()) return -1;
  return int32_t(quotient);
}

// The resources table is fetched once and kept in FRessources for the methods below. ABaseXiKS is
// dereferenced here, so it must not be null.
TServiceProfesseur::TServiceProfesseur(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                       TBaseXiKS* ABaseXiKS)
    : TServiceRessource(AListeProxies, ANetBase, ABaseXiKS), FRessources(ABaseXiKS->XiRessource()) {}

// The span points at a constant array with static lifetime, so a caller may keep it.
std::span<const TypeLiaisonParametre> TServiceProfesseur::LiaisonsDeclarees() { return LiaisonsProfesseur; }

// Builds the description of the remote interface, then hands it to the proxy that is registered.
// The serialisers have to be set before RecenserProxy, since the proxy is created from the
// finished description.
void TServiceProfesseur::DeclarerProxies() {
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceProfesseur::IID)->Declaration);
  DeclarerSerialisateursArticles(description.get());
  // Methods and parameters are designated by text, so renaming one in the interface means renaming
  // it in LiaisonsProfesseur too; the compiler does not link the two. FRessources is passed along
  // for the entries that name no table of their own.
  for (const TypeLiaisonParametre& l : LiaisonsProfesseur)
    SetSerialisateurNumeroArticle(description.get(), QString::fromLatin1(l.Methode), QString::fromLatin1(l.Parametre),
                                  TableDeLiaison(*BaseXiKS(), l.Table, FRessources));
  RecenserProxy(Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientPlanning).get());
}

// --- frames -----------------------------------------------------------------------------

TypeRessource TServiceProfesseur::LireProfesseur(uint32_t ANumero) {
  VerifierArticleModifiable(FRessources, ANumero);
  TypeRessource r = FRessources->Lire(ANumero);
  if (r.Genre != TypeGenreRessource::Professeur) LeverContexteProfesseur();
  return r;
}

template <class F>
void TServiceProfesseur::ModifierProfesseur(uint32_t ANumero, F&& AModifier) {
  TypeRessource r = LireProfesseur(ANumero);
  if (AModifier(r)) FRessources->ModifierArticle(ANumero, r);
}

template <class F>
void TServiceProfesseur::Setter(uint32_t ANumero, int64_t AValeur, int64_t ABorne, F&& AModifier) {
  Exiger(Droit::ModifierProf);
  if (ABorne >= 0 && AValeur > ABorne) LeverContexteProfesseur();
  ModifierProfesseur(ANumero, AModifier);
}

template <class F>
Ptr<IResultat> TServiceProfesseur::Tableau(std::span<const uint32_t> ANumeros, TypeOptionOperationTableau AOption,
                                           F&& AEtape) {
  Exiger(Droit::ModifierProf);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  FRessources, ANumeros, AOption, AEtape);
}

TypeStatutProfesseur TServiceProfesseur::Statut(uint32_t ANumero) const {
  TypeStatutProfesseur s;
  // With number 0 or an unknown status, s is reset to a default-built one, so nothing that a
  // failed read may have written into it is passed on.
  if (ANumero == 0 || !BaseXiKS()->XiStatutProfesseur()->TryLireArticle(ANumero, &s)) s = TypeStatutProfesseur{};
  return s;
}

// Derives the T2 part from a T1 part by the ratio of the status. Without a status, or with a
// number that no longer exists, the answer is 0. The size test is written as a negated "less than"
// so that a ratio that is not a number is refused as well: a comparison with NaN is false, and the
// negation makes it true.
int32_t TServiceProfesseur::SelonRapport(uint32_t AStatut, int32_t AValeur) const {
  TXiStatutProfesseur* statuts = BaseXiKS()->XiStatutProfesseur();
  if (AStatut == 0 || !statuts->ArticleExiste(AStatut)) return 0;
  // Beyond 32 bits the rounding has no answer: such a split is refused.
  if (!(std::fabs(statuts->Rapport(AStatut) * AValeur) < 2147483647.0)) LeverContexteProfesseur();
  return statuts->ValeurSelonRapport(AStatut, AValeur);
}

// Number of worked days in the grid, used as the ceiling of the weekly limits. With no time
// parameters it is 0, and the setters that use it as their bound then accept nothing above 0.
int32_t TServiceProfesseur::JoursGrille() const {
  ITempsGrille* temps = BaseXiKS()->ParametresTemps();
  return temps ? temps->JoursOuvres().Count() : 0;
}

// Decides how the service is spread (41 or 52 weeks) and whether a status imposes its own annual
// quota. No configuration counts as not active.
bool TServiceProfesseur::CFAActive() const {
  IConfigurationModele* configuration = BaseXiKS()->ConfigurationModele();
  return configuration && configuration->CFAActive();
}

// --- creation and civil data ----------------------------------------------------------------

void TServiceProfesseur::Creer(const QString& ACode, const QString& ANom, const QString& APrenom,
                               int32_t AApportAnnuel, uint32_t& ANumeroCree) {
  // Cleared before the first test that can raise, so the caller does not read an old number after
  // a refusal.
  ANumeroCree = 0;
  Exiger(Droit::CreerProf);
  if (AApportAnnuel < 0 || AApportAnnuel > cBorneService) LeverContexteProfesseur();
  // Grey, no partition, the TD relations asked, no headcount.
  CreerRessource(TypeGenreRessource::Professeur, ACode, ANom, APrenom, TColor(0x808080), 0, true, 0, AApportAnnuel,
                 false, ANumeroCree);
}

void TServiceProfesseur::ModifierAutorisation(uint32_t ANumeroRessource, uint32_t ANumeroAutorisation) {
  // The bound is switched off, as a row number has no maximum. Returning false for an unchanged
  // number skips the write to the table.
  Setter(ANumeroRessource, 0, SansBorneProfesseur, [&](TypeRessource& r) {
    if (r.NumeroAutorisation == ANumeroAutorisation) return false;
    r.NumeroAutorisation = ANumeroAutorisation;
    return true;
  });
}

Ptr<IResultat> TServiceProfesseur::ModifierAutorisationTableau(std::span<const uint32_t> ATableauRessource,
                                                               uint32_t ANumeroAutorisation,
                                                               TypeOptionOperationTableau AOption) {
  // The step calls the single-teacher method in full, so the right, the modifiable state and the
  // genre are checked again for each number. The null result means that the step has nothing to
  // report.
  return Tableau(ATableauRessource, AOption, [&](uint32_t n) -> Ptr<IResultat> {
    ModifierAutorisation(n, ANumeroAutorisation);
    return nullptr;
  });
}

void TServiceProfesseur::ModifierCivilite(uint32_t ANumeroRessource, uint32_t ANumeroCivilite) {
  Setter(ANumeroRessource, 0, SansBorneProfesseur, [&](TypeRessource& r) {
    if (r.NumeroCivilite == ANumeroCivilite) return false;
    r.NumeroCivilite = ANumeroCivilite;
    return true;
  });
}

Ptr<IResultat> TServiceProfesseur::ModifierCiviliteDuTableau(std::span<const uint32_t> ATableauRessources,
                                                             uint32_t ANumeroCivilite,
                                                             TypeOptionOperationTableau AOption) {
  return Tableau(ATableauRessources, AOption, [&](uint32_t n) -> Ptr<IResultat> {
    ModifierCivilite(n, ANumeroCivilite);
    return nullptr;
  });
}

// Does not go through Setter because the new first name must be compared with the other teachers
// before it is written. An unchanged name returns early, before the genre test and the search.
void TServiceProfesseur::ModifierPrenom(uint32_t ANumeroRessource, const QString& APrenom) {
  Exiger(Droit::ModifierProf);
  VerifierArticleModifiable(FRessources, ANumeroRessource);
  TypeRessource r = FRessources->Lire(ANumeroRessource);
  if (r.Prenom == APrenom) return;
  if (r.Genre != TypeGenreRessource::Professeur) LeverContexteProfesseur();
  // Another teacher of the same code, name and first name in the same partition.
  TXiRelationRessourcePartition* partitions = BaseXiKS()->XiRelationRessourcePartition();
  const uint32_t partition = partitions->NumeroPartitionDeRessource(ANumeroRessource);
  // Four things must match for a clash: name, new first name, code and partition. Two teachers
  // with the same three texts in different partitions are accepted. The teacher itself is skipped,
  // and the search runs before r changes, so a.Nom and a.Code are compared with its present
  // values.
  for (const uint32_t autre : FRessources->IdentsParGenre(TypeGenreRessource::Professeur)) {
    if (autre == ANumeroRessource) continue;
    const TypeRessource& a = FRessources->Lire(autre);
    if (a.Nom == r.Nom && a.Prenom == APrenom && a.Code == r.Code &&
        partitions->NumeroPartitionDeRessource(autre) == partition)
      Nouveau<TResultatBaseCreationImpossible>()->CreerException()->Declencher();
  }
  r.Prenom = APrenom;
  FRessources->ModifierArticle(ANumeroRessource, r);
}

void TServiceProfesseur::ModifierNomJF(uint32_t ANumeroRessource, const QString& ANom) {
  // The comma expression assigns and then yields true, so the row is written even when the value
  // is the same as before. The other lambdas of this form work the same way.
  Setter(ANumeroRessource, 0, SansBorneProfesseur, [&](TypeRessource& r) { return r.NomJF = ANom, true; });
}

void TServiceProfesseur::ModifierCodeFiscal(uint32_t ANumeroRessource, const QString& ACodeFiscal) {
  Setter(ANumeroRessource, 0, SansBorneProfesseur, [&](TypeRessource& r) { return r.CodeFiscal = ACodeFiscal, true; });
}

void TServiceProfesseur::ModifierDate(uint32_t ANumeroRessource, TDateTime ADate) {
  Setter(ANumeroRessource, 0, SansBorneProfesseur, [&](TypeRessource& r) { return r.InfoNaissance.Date = ADate, true; });
}

void TServiceProfesseur::ModifierVilleNaissance(uint32_t ANumeroRessource, uint32_t ANumeroVille) {
  Setter(ANumeroRessource, 0, SansBorneProfesseur, [&](TypeRessource& r) {
    // The place is checked inside the lambda, hence after the right and the teacher have been
    // tested and before the field is changed.
    BaseXiKS()->XiLieu()->ControlerArticleExiste(ANumeroVille, true);
    return r.InfoNaissance.NumeroLieu = ANumeroVille, true;
  });
}

void TServiceProfesseur::ModifierAdresse1(uint32_t ANumeroRessource, const QString& AAdresse) {
  Setter(ANumeroRessource, 0, SansBorneProfesseur, [&](TypeRessource& r) { return r.Adresse.Adresse1 = AAdresse, true; });
}

void TServiceProfesseur::ModifierAdresse2(uint32_t ANumeroRessource, const QString& AAdresse) {
  Setter(ANumeroRessource, 0, SansBorneProfesseur, [&](TypeRessource& r) { return r.Adresse.Adresse2 = AAdresse, true; });
}

void TServiceProfesseur::ModifierAdresse3(uint32_t ANumeroRessource, const QString& AAdresse) {
  Setter(ANumeroRessource, 0, SansBorneProfesseur, [&](TypeRessource& r) { return r.Adresse.Adresse3 = AAdresse, true; });
}

void TServiceProfesseur::ModifierAdresse4(uint32_t ANumeroRessource, const QString& AAdresse) {
  Setter(ANumeroRessource, 0, SansBorneProfesseur, [&](TypeRessource& r) { return r.Adresse.Adresse4 = AAdresse, true; });
}

void TServiceProfesseur::ModifierCodePostal(uint32_t ANumeroRessource, const QString& ACodePostal) {
  Setter(ANumeroRessource, 0, SansBorneProfesseur,
         [&](TypeRessource& r) { return r.Adresse.CodePostal = ACodePostal, true; });
}

void TServiceProfesseur::ModifierVille(uint32_t ANumeroRessource, uint32_t ANumeroVille) {
  // Same order as for the town of birth: the town is checked in the places table before the
  // address receives its number. Country and province follow it with their own tables.
  Setter(ANumeroRessource, 0, SansBorneProfesseur, [&](TypeRessource& r) {
    BaseXiKS()->XiLieu()->ControlerArticleExiste(ANumeroVille, true);
    return r.Adresse.Ville = ANumeroVille, true;
  });
}

void TServiceProfesseur::ModifierPays(uint32_t ANumeroRessource, uint32_t ANumeroPays) {
  Setter(ANumeroRessource, 0, SansBorneProfesseur, [&](TypeRessource& r) {
    BaseXiKS()->XiPays()->ControlerArticleExiste(ANumeroPays, true);
    return r.Adresse.NumeroPays = ANumeroPays, true;
  });
}

void TServiceProfesseur::ModifierProvince(uint32_t ANumeroRessource, uint32_t ANumeroProvince) {
  Setter(ANumeroRessource, 0, SansBorneProfesseur, [&](TypeRessource& r) {
    BaseXiKS()->XiProvince()->ControlerArticleExiste(ANumeroProvince, true);
    return r.Adresse.NumeroProvince = ANumeroProvince, true;
  });
}

void TServiceProfesseur::ModifierTelephonePortable(uint32_t ANumeroRessource, const QString& ATelephonePortable) {
  Setter(ANumeroRessource, 0, SansBorneProfesseur,
         [&](TypeRessource& r) { return r.Telephone.Portable.Numero = ATelephonePortable, true; });
}

void TServiceProfesseur::ModifierTelephonePortableIndicatif(uint32_t ANumeroRessource,
                                                            const QString& AIndicatifPortable) {
  Setter(ANumeroRessource, 0, SansBorneProfesseur,
         [&](TypeRessource& r) { return r.Telephone.Portable.Indicatif = AIndicatifPortable, true; });
}

Ptr<IResultat> TServiceProfesseur::ModifierTelephonePortableIndicatifTableau(
    std::span<const uint32_t> ATableauRessources, const QString& AIndicatif, TypeOptionOperationTableau AOption) {
  return Tableau(ATableauRessources, AOption, [&](uint32_t n) -> Ptr<IResultat> {
    ModifierTelephonePortableIndicatif(n, AIndicatif);
    return nullptr;
  });
}

void TServiceProfesseur::ModifierTelephoneFixe(uint32_t ANumeroRessource, const QString& ATelephoneFixe) {
  Setter(ANumeroRessource, 0, SansBorneProfesseur,
         [&](TypeRessource& r) { return r.Telephone.Fixe = ATelephoneFixe, true; });
}

void TServiceProfesseur::ModifierTelephoneBureau(uint32_t ANumeroRessource, const QString& ATelephoneBureau) {
  Setter(ANumeroRessource, 0, SansBorneProfesseur,
         [&](TypeRessource& r) { return r.Telephone.Bureau = ATelephoneBureau, true; });
}

void TServiceProfesseur::AffecterPhoto(uint32_t ANumeroRessource, uint32_t ANumeroPhoto) {
  // Only the number of the external file is stored in the teacher's row, so the file must already
  // be in its table when this is called.
  Setter(ANumeroRessource, 0, SansBorneProfesseur, [&](TypeRessource& r) {
    BaseXiKS()->XiFichierExterne()->ControlerArticleExiste(ANumeroPhoto, true);
    return r.NumeroPhoto = ANumeroPhoto, true;
  });
}

// --- the annual service and its split -----------------------------------------------------------

Ptr<IResultat> TServiceProfesseur::ModifierApportAnnuelDuTableau(std::span<const uint32_t> ATableauRessources,
                                                                 int32_t AQuotite, TypeOptionOperationTableau AOption) {
  return Tableau(ATableauRessources, AOption, [&](uint32_t n) -> Ptr<IResultat> {
    ModifierQuotiteService(n, AQuotite);
    return nullptr;
  });
}

// Sets the annual service and recomputes its split from the status. T3 is found first, because T1
// is a share of what is left after T3 and T2Forfait, and T2 follows from T1. The row and the
// weekly quotas are written in one transaction.
void TServiceProfesseur::ModifierQuotiteService(uint32_t ANumeroRessource, int32_t AQuotite) {
  Exiger(Droit::ModifierProf);
  TypeRessource r = LireProfesseur(ANumeroRessource);
  if (AQuotite < 0 || AQuotite > cBorneService) LeverContexteProfesseur();
  const TypeStatutProfesseur s = Statut(r.NumeroStatut);
  IStatutProfesseurModele* parametres = BaseXiKS()->StatutProfesseurModele();
  const int32_t t3Min = parametres ? parametres->T3MinParDefaut() : 0;
  const int32_t ancien = r.QuotiteService;
  r.QuotiteService = AQuotite;
  // T3 is the default minimum scaled to this service. With AQuotite 1000, a minimum of 100 and a
  // status quota of 500, it is 1000 * 100 / 500 = 200.
  r.QuotiteT3 = MulDivProfesseur(AQuotite, t3Min, s.Quotite);
  // The rest of the service is shared as in the status. Continuing with T3 at 200, and a status
  // with T2Forfait 50, T1 300 and T3 50: (1000 - 200 - 50) * 300 / (500 - 50 - 50) = 225000 / 400
  // = 562.5, rounded to 563.
  r.QuotiteT1 = MulDivProfesseur(Sur32BitsProfesseur(int64_t(AQuotite) - r.QuotiteT3 - s.T2Forfait), s.T1,
                                 Sur32BitsProfesseur(int64_t(s.Quotite) - s.T3 - s.T2Forfait));
  r.QuotiteT2 = SelonRapport(r.NumeroStatut, r.QuotiteT1);
  TTransactionService transaction(*this);
  // Must come before RepartirService, which reads the resource again from the table and would
  // otherwise spread the old service.
  FRessources->ModifierArticle(ANumeroRessource, r);
  // When CFA is active, the weekly values are recomputed only if the service was 0 until now, so a
  // later change of the annual figure leaves the weeks as they are. Otherwise the spread is redone
  // at each call.
  if (!CFAActive() || ancien == 0) RepartirService(ANumeroRessource);
  transaction.Terminer(nullptr);
}

// T1 is imposed, T2 follows by the ratio of the status, and T3 takes the remainder, so that T1 +
// T2 + T3 + T2Forfait equals the annual service. With a service of 1000, T1 600, T2 200 and
// T2Forfait 50, T3 becomes 150. T2 has to be computed before T3.
void TServiceProfesseur::ModifierQuotiteT1(uint32_t ANumeroRessource, int32_t AQuotiteT1) {
  Setter(ANumeroRessource, AQuotiteT1, cBorneService, [&](TypeRessource& r) {
    const TypeStatutProfesseur s = Statut(r.NumeroStatut);
    r.QuotiteT1 = AQuotiteT1;
    r.QuotiteT2 = SelonRapport(r.NumeroStatut, AQuotiteT1);
    r.QuotiteT3 = Sur32BitsProfesseur(int64_t(r.QuotiteService) - r.QuotiteT1 - r.QuotiteT2 - s.T2Forfait);
    return true;
  });
}

// The reverse of ModifierQuotiteT1: T3 is imposed and T1 is the status's share of the rest. With a
// service of 900, T3 100, no T2Forfait, and a status of quota 400, T1 150 and T3 100, T1 becomes
// 800 * 150 / 300 = 400. T2 then follows from T1, and the annual service itself does not change.
void TServiceProfesseur::ModifierQuotiteT3(uint32_t ANumeroRessource, int32_t AQuotiteT3) {
  Setter(ANumeroRessource, AQuotiteT3, cBorneService, [&](TypeRessource& r) {
    const TypeStatutProfesseur s = Statut(r.NumeroStatut);
    r.QuotiteT3 = AQuotiteT3;
    r.QuotiteT1 = MulDivProfesseur(Sur32BitsProfesseur(int64_t(r.QuotiteService) - AQuotiteT3 - s.T2Forfait), s.T1,
                                   Sur32BitsProfesseur(int64_t(s.Quotite) - s.T3 - s.T2Forfait));
    r.QuotiteT2 = SelonRapport(r.NumeroStatut, r.QuotiteT1);
    return true;
  });
}

// Attaches a status and copies its figures into the teacher's row; a later change to the status
// table is not carried over by this method. The status must exist, since the split, the T1 limits
// and the optional weekly quotas are read from it.
void TServiceProfesseur::ModifierStatut(uint32_t ANumeroRessource, uint32_t ANumeroStatutProfesseur,
                                        bool AAvecApportHebdo) {
  Exiger(Droit::ModifierProf);
  TypeRessource r = LireProfesseur(ANumeroRessource);
  BaseXiKS()->XiStatutProfesseur()->ControlerArticleExiste(ANumeroStatutProfesseur);
  const TypeStatutProfesseur s = Statut(ANumeroStatutProfesseur);
  r.NumeroStatut = ANumeroStatutProfesseur;
  // Has to precede the computation of T3, which is what remains of the annual service. When CFA is
  // not active, the teacher keeps its own service: with 1000, T1 300, T2 100 and T2Forfait 50, T3
  // is 550.
  if (CFAActive()) r.QuotiteService = s.Quotite;
  r.QuotiteT1 = s.T1;
  r.QuotiteT2 = SelonRapport(ANumeroStatutProfesseur, s.T1);
  r.QuotiteT3 = Sur32BitsProfesseur(int64_t(r.QuotiteService) - r.QuotiteT1 - r.QuotiteT2 - s.T2Forfait);
  r.QuotiteT1MaxHebdo = s.MaxT1ParSemaine;
  r.QuotiteT1MaxCycle = s.MaxT1ParCycle;
  TTransactionService transaction(*this);
  FRessources->ModifierArticle(ANumeroRessource, r);
  if (AAvecApportHebdo) {
    // The weeks outside the status's domain are set to 0 and those inside to its weekly quota, so
    // no earlier weekly value is left. Each call opens its own transaction within the one above.
    ModifierQuotiteHebdomadaire(ANumeroRessource, 0, cDomaineComplet - s.DomaineApplication);
    ModifierQuotiteHebdomadaire(ANumeroRessource, uint32_t(s.QuotiteHebdomadaire), s.DomaineApplication);
  }
  transaction.Terminer(nullptr);
}

void TServiceProfesseur::ModifierNombreMoisDeTravail(uint32_t ANumeroRessource, int32_t ANombreMois) {
  Setter(ANumeroRessource, 0, SansBorneProfesseur,
         [&](TypeRessource& r) { return r.NombreMoisDeTravail = ANombreMois, true; });
}

void TServiceProfesseur::ModifierModeCalculHS(uint32_t ANumeroRessource, TypeModeCalculHS AModeCalculHS) {
  Setter(ANumeroRessource, 0, SansBorneProfesseur,
         [&](TypeRessource& r) { return r.ModeCalculHS = AModeCalculHS, true; });
}

void TServiceProfesseur::ModifierQuotiteMensuelle(uint32_t ANumeroRessource, int32_t AQuotiteMensuelle) {
  // The bound is the one used for the annual service; the T1 limits per week and per cycle below
  // use it too. These three fields are written alone and do not trigger a new split.
  Setter(ANumeroRessource, AQuotiteMensuelle, cBorneService,
         [&](TypeRessource& r) { return r.QuotiteMensuelle = AQuotiteMensuelle, true; });
}

void TServiceProfesseur::ModifierQuotiteT1MaxHebdo(uint32_t ANumeroRessource, int32_t AQuotiteT1MaxHebdo) {
  Setter(ANumeroRessource, AQuotiteT1MaxHebdo, cBorneService,
         [&](TypeRessource& r) { return r.QuotiteT1MaxHebdo = AQuotiteT1MaxHebdo, true; });
}

void TServiceProfesseur::ModifierQuotiteT1MaxCycle(uint32_t ANumeroRessource, int32_t AQuotiteT1MaxCycle) {
  Setter(ANumeroRessource, AQuotiteT1MaxCycle, cBorneService,
         [&](TypeRessource& r) { return r.QuotiteT1MaxCycle = AQuotiteT1MaxCycle, true; });
}

// --- weekly quotas ------------------------------------------------------------------------------

uint32_t TServiceProfesseur::LigneQuotites(uint32_t ANumeroProfesseur) {
  TXiQuotitesProfesseur* quotites = BaseXiKS()->XiQuotitesProfesseur();
  if (const uint32_t ligne = quotites->NumeroParProfesseur(ANumeroProfesseur)) return ligne;
  return CreerQuotitesProfesseur(ANumeroProfesseur);
}

// Spreads the stored annual service evenly over the weeks. It checks neither the right nor the
// genre and opens no transaction: its callers do so first, and the new service must already be in
// the table.
void TServiceProfesseur::RepartirService(uint32_t ANumeroProfesseur) {
  const TypeRessource r = FRessources->Lire(ANumeroProfesseur);
  TXiQuotitesProfesseur* quotites = BaseXiKS()->XiQuotitesProfesseur();
  const uint32_t ligne = LigneQuotites(ANumeroProfesseur);
  TypeQuotitesProfesseur q = quotites->Lire(ligne);
  // Weeks that hold a positive quota are the ones refilled, so a pattern of empty weeks survives a
  // new spread. If no week is positive, as when the quotas are all 0, the whole domain is used.
  TypeDomaine semaines = q.Quotites.DomaineValeursPositives(cDomaineComplet);
  if (semaines == cDomaineVide) semaines = cDomaineComplet;
  // Spread as an unsigned number: a service below 0 (a status's quota, an
  // older file) would spread as some 10^8 a week; it is refused instead.
  if (r.QuotiteService < 0) LeverContexteProfesseur();
  // The divisor is fixed and does not depend on how many weeks are filled. A service of 5200 gives
  // 100 a week with 52, and 126 with 41; the division drops the remainder.
  const uint32_t parSemaine = uint32_t(r.QuotiteService) / (CFAActive() ? 41u : 52u);
  q.Quotites.Remplir(int32_t(parSemaine), semaines);
  quotites->ModifierArticle(ligne, q);
}

void TServiceProfesseur::AjouterQuotites(uint32_t ANumeroProfesseur, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  Exiger(Droit::ModifierProf);
  // Called for its checks alone: the number must be that of a modifiable teacher before a quota
  // row is created for it.
  LireProfesseur(ANumeroProfesseur);
  ANumeroCree = CreerQuotitesProfesseur(ANumeroProfesseur);
}

// Puts the same quota on the weeks of the filter and leaves the others untouched. The unsigned
// argument is compared with the bound as unsigned, before anything is read or created.
void TServiceProfesseur::ModifierQuotiteHebdomadaire(uint32_t ANumeroRessource, uint32_t AQuotite,
                                                     const TypeDomaine& ADomaineFiltre) {
  Exiger(Droit::ModifierProf);
  if (AQuotite > uint32_t(cBorneService)) LeverContexteProfesseur();
  LireProfesseur(ANumeroRessource);
  TXiQuotitesProfesseur* quotites = BaseXiKS()->XiQuotitesProfesseur();
  TTransactionService transaction(*this);
  const uint32_t ligne = LigneQuotites(ANumeroRessource);
  TypeQuotitesProfesseur q = quotites->Lire(ligne);
  // Weeks are numbered from 1 to 52 inclusive. The changes are made on the copy q and written once
  // after the loop.
  for (int32_t semaine = 1; semaine <= 52; ++semaine)
    if (ADomaineFiltre.Contient(semaine)) q.Quotites.SetValeur(semaine, int32_t(AQuotite));
  quotites->ModifierArticle(ligne, q);
  transaction.Terminer(nullptr);
}

// Spreads the service already stored in the teacher's row, whether CFA is active or not, unlike
// ModifierQuotiteService, which may keep the weekly values.
void TServiceProfesseur::AffecterQuotites(uint32_t ANumeroRessource, uint32_t /*AQuotiteService*/) {
  Exiger(Droit::ModifierProf);
  LireProfesseur(ANumeroRessource);
  TTransactionService transaction(*this);
  RepartirService(ANumeroRessource);
  transaction.Terminer(nullptr);
}

void TServiceProfesseur::EnleverQuotites(uint32_t ANumeroRessource) {
  Exiger(Droit::ModifierProf);
  LireProfesseur(ANumeroRessource);
  TXiQuotitesProfesseur* quotites = BaseXiKS()->XiQuotitesProfesseur();
  // A teacher without a quota row is left as is, without an error; a later call to LigneQuotites
  // will create a row again.
  if (const uint32_t ligne = quotites->NumeroParProfesseur(ANumeroRessource)) quotites->SupprimerArticle(ligne);
}

// --- working-day limits ----------------------------------------------------------------------

void TServiceProfesseur::ModifierJoursParAnMaximum(uint32_t ANumeroRessource, int32_t AValeur) {
  // The ceiling is a constant here, whereas the two weekly limits below take theirs from the grid.
  // An unchanged value is checked against the bound but not written.
  Setter(ANumeroRessource, AValeur, cBorneJoursParAn, [&](TypeRessource& r) {
    if (r.JoursParAnMaximum == AValeur) return false;
    r.JoursParAnMaximum = AValeur;
    return true;
  });
}

Ptr<IResultat> TServiceProfesseur::ModifierJoursParAnMaximumTableau(std::span<const uint32_t> ATableau, int32_t AValeur,
                                                                    TypeOptionOperationTableau AOption) {
  return Tableau(ATableau, AOption, [&](uint32_t n) -> Ptr<IResultat> {
    ModifierJoursParAnMaximum(n, AValeur);
    return nullptr;
  });
}

void TServiceProfesseur::ModifierJoursParSemaineMaximum(uint32_t ANumeroRessource, int32_t AValeur) {
  // The bound is read at the time of the call, so it follows the present grid; limits stored
  // earlier are not revisited here.
  Setter(ANumeroRessource, AValeur, JoursGrille(), [&](TypeRessource& r) {
    if (r.JoursParSemaineMaximum == AValeur) return false;
    r.JoursParSemaineMaximum = AValeur;
    return true;
  });
}

Ptr<IResultat> TServiceProfesseur::ModifierJoursParSemaineMaximumTableau(std::span<const uint32_t> ATableau,
                                                                         int32_t AValeur,
                                                                         TypeOptionOperationTableau AOption) {
  return Tableau(ATableau, AOption, [&](uint32_t n) -> Ptr<IResultat> {
    ModifierJoursParSemaineMaximum(n, AValeur);
    return nullptr;
  });
}

void TServiceProfesseur::ModifierDemiJoursParSemaineMaximum(uint32_t ANumeroRessource, int32_t AValeur) {
  // Two half-days per worked day: a grid of 5 days allows up to 10.
  Setter(ANumeroRessource, AValeur, 2 * int64_t(JoursGrille()), [&](TypeRessource& r) {
    if (r.DemiJoursParSemaineMaximum == AValeur) return false;
    r.DemiJoursParSemaineMaximum = AValeur;
    return true;
  });
}

Ptr<IResultat> TServiceProfesseur::ModifierDemiJoursParSemaineMaximumTableau(std::span<const uint32_t> ATableau,
                                                                             int32_t AValeur,
                                                                             TypeOptionOperationTableau AOption) {
  return Tableau(ATableau, AOption, [&](uint32_t n) -> Ptr<IResultat> {
    ModifierDemiJoursParSemaineMaximum(n, AValeur);
    return nullptr;
  });
}

// --- preferred promotions and what the timetable says ------------------------------------------

void TServiceProfesseur::AjouterDiplomePreferentiel(uint32_t ANumeroProfesseur, uint32_t APromotion) {
  Exiger(Droit::ModifierProf);
  LireProfesseur(ANumeroProfesseur);
  VerifierArticleModifiable(FRessources, APromotion);
  if (!EstPromotionProfesseur(FRessources->Lire(APromotion).Genre)) LeverContexteProfesseur();
  TXiRelationProfesseurDiplome* diplomes = BaseXiKS()->XiRelationProfesseurDiplome();
  if (diplomes->NumeroParProfesseurEtDiplome(ANumeroProfesseur, APromotion) != 0) return;
  TypeRelationProfesseurDiplome d;
  // The row is initialised by its table before the two numbers are set; in the other order the
  // initialisation could overwrite them.
  diplomes->InitialiserNouvelArticle(d);
  d.NumeroProfesseur = ANumeroProfesseur;
  d.NumeroDiplome = APromotion;
  diplomes->CreerArticle(d);
}

// Makes the same checks as the addition. Removing a pair that is not recorded does nothing.
void TServiceProfesseur::SupprimerDiplomePreferentiel(uint32_t ANumeroProfesseur, uint32_t APromotion) {
  Exiger(Droit::ModifierProf);
  LireProfesseur(ANumeroProfesseur);
  VerifierArticleModifiable(FRessources, APromotion);
  if (!EstPromotionProfesseur(FRessources->Lire(APromotion).Genre)) LeverContexteProfesseur();
  TXiRelationProfesseurDiplome* diplomes = BaseXiKS()->XiRelationProfesseurDiplome();
  if (const uint32_t d = diplomes->NumeroParProfesseurEtDiplome(ANumeroProfesseur, APromotion))
    diplomes->SupprimerArticle(d);
}

Ptr<IResultat> TServiceProfesseur::AjouterDiplomePreferentielTableau(std::span<const uint32_t> ATableau,
                                                                     uint32_t ANumeroDiplome,
                                                                     TypeOptionOperationTableau AOption) {
  return Tableau(ATableau, AOption, [&](uint32_t n) -> Ptr<IResultat> {
    AjouterDiplomePreferentiel(n, ANumeroDiplome);
    return nullptr;
  });
}

Ptr<IResultat> TServiceProfesseur::SupprimerDiplomePreferentielTableau(std::span<const uint32_t> ATableau,
                                                                       uint32_t ANumeroDiplome,
                                                                       TypeOptionOperationTableau AOption) {
  return Tableau(ATableau, AOption, [&](uint32_t n) -> Ptr<IResultat> {
    SupprimerDiplomePreferentiel(n, ANumeroDiplome);
    return nullptr;
  });
}

Ptr<IResultat> TServiceProfesseur::AffecterPromotionsEnseigneesPourTableau(std::span<const uint32_t> ATableauProfesseurs,
                                                                           TypeOptionOperationTableau AOption) {
  return Tableau(ATableauProfesseurs, AOption, [&](uint32_t n) -> Ptr<IResultat> {
    // Refuses a number that is not a teacher even when the list of promotions is empty, a case in
    // which the loop below would test nothing.
    LireProfesseur(n);
    // Adds the promotions found by the query to the preferred ones and removes none, so choices
    // made by hand remain.
    for (const uint32_t promotion : BaseXiKS()->Requetes().Professeurs->ListeClassesTDOptionsDeProfesseur(n, false))
      AjouterDiplomePreferentiel(n, promotion);
    return nullptr;
  });
}

// Gives each teacher the subjects found in its courses. The operations are nested: the outer one
// goes over teachers, the inner one over the subjects of one teacher, and the inner result becomes
// the outer step's result.
Ptr<IResultat> TServiceProfesseur::AffecterMatieresEnseigneesPourTableau(std::span<const uint32_t> ATableauProfesseurs,
                                                                         TypeOptionOperationTableau AOption) {
  TBaseXiKS& base = *BaseXiKS();
  TXiCours& cours = *base.XiCours();
  return Tableau(ATableauProfesseurs, AOption, [&](uint32_t n) -> Ptr<IResultat> {
    Exiger(Droit::ModifierProf);
    if (FRessources->Lire(n).Genre != TypeGenreRessource::Professeur) LeverContexteProfesseur();
    // The subjects of its courses that are not fathers, each once, in order.
    std::set<uint32_t> matieres;
    for (const uint32_t c : base.Requetes().Cours->ListeCoursDeRessource(n)) {
      // Subject 0 means that the course has none. Courses with subjects 7, 3, 7 and 0 leave the
      // set {3, 7}, so a subject taught in several courses is asked for only once.
      const TypeCours& k = cours.Lire(c);
      if (k.ParenteCours != TypeParenteCours::CoursPere && k.NumeroMatiere != 0) matieres.insert(k.NumeroMatiere);
    }
    const TCardinalDynArray liste(matieres.begin(), matieres.end());
    // One result per subject; the teacher's is theirs under the option.
    return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                    base.XiMatiere(), liste, AOption, [&](uint32_t AMatiere) -> Ptr<IResultat> {
                                      uint32_t relation = 0;
                                      AjouterMatiere(n, AMatiere, TypeGenreRessource::Professeur, relation, 0);
                                      return nullptr;
                                    });
  });
}

// --- reception flags --------------------------------------------------------------------------

Ptr<IResultat> TServiceProfesseur::ModifierReceptionSMS(uint32_t ANumeroRessource, bool AAvecReceptionSMS) {
  Exiger(Droit::ModifierProf);
  VerifierArticleModifiable(FRessources, ANumeroRessource);
  TypeRessource r = FRessources->Lire(ANumeroRessource);
  if (bool(r.AvecReceptionSMS) == AAvecReceptionSMS) return nullptr;
  if (AAvecReceptionSMS && r.Telephone.Portable.Numero.isEmpty())
    return Nouveau<TResultatBaseSMSimpossibleProfSansNoTelephone>();
  r.AvecReceptionSMS = AAvecReceptionSMS;
  FRessources->ModifierArticle(ANumeroRessource, r);
  return nullptr;
}

Ptr<IResultat> TServiceProfesseur::ModifierReceptionSMSTableau(std::span<const uint32_t> ATableauRessources,
                                                               bool AAvecReceptionSMS,
                                                               TypeOptionOperationTableau AOption) {
  // The step returns the single method's result, so a teacher without a mobile number is reported
  // by its own step.
  return Tableau(ATableauRessources, AOption,
                 [&](uint32_t n) -> Ptr<IResultat> { return ModifierReceptionSMS(n, AAvecReceptionSMS); });
}

// Same course as for SMS, with the e-mail address as the condition for switching reception on.
// Switching it off needs no address.
Ptr<IResultat> TServiceProfesseur::ModifierReceptionEMAIL(uint32_t ANumeroRessource, bool AAvecReceptionEMAIL) {
  Exiger(Droit::ModifierProf);
  VerifierArticleModifiable(FRessources, ANumeroRessource);
  TypeRessource r = FRessources->Lire(ANumeroRessource);
  if (bool(r.AvecReceptionEMAIL) == AAvecReceptionEMAIL) return nullptr;
  if (AAvecReceptionEMAIL && r.Email.isEmpty()) return Nouveau<TResultatBaseReceptionEmailimpossibleSansEmail>();
  r.AvecReceptionEMAIL = AAvecReceptionEMAIL;
  FRessources->ModifierArticle(ANumeroRessource, r);
  return nullptr;
}

Ptr<IResultat> TServiceProfesseur::ModifierReceptionEMAILTableau(std::span<const uint32_t> ATableauRessources,
                                                                 bool AAvecReceptionEMAIL,
                                                                 TypeOptionOperationTableau AOption) {
  return Tableau(ATableauRessources, AOption,
                 [&](uint32_t n) -> Ptr<IResultat> { return ModifierReceptionEMAIL(n, AAvecReceptionEMAIL); });
}

// --- hourly costs -----------------------------------------------------------------------------

Ptr<IResultat> TServiceProfesseur::ModifierCoutParDefaut(uint32_t ANumeroRessource, uint32_t ANumeroCout) {
  Exiger(Droit::ModifierProf);
  Exiger(Droit::ModifierCoutHoraire);
  TypeRessource r = LireProfesseur(ANumeroRessource);
  TXiRelationCoutProfesseur* couts = BaseXiKS()->XiRelationCoutProfesseur();
  TTransactionService transaction(*this);
  r.CoutHoraire = ANumeroCout;
  FRessources->ModifierArticle(ANumeroRessource, r);
  // A promotion's cost that now repeats the default goes.
  for (const uint32_t relation : couts->IdentsParProfesseur(ANumeroRessource))
    if (couts->Lire(relation).NumeroCout == ANumeroCout) couts->SupprimerArticle(relation);
  transaction.Terminer(nullptr);
  return nullptr;
}

Ptr<IResultat> TServiceProfesseur::ModifierCoutParDefautTableau(std::span<const uint32_t> ATableau,
                                                                uint32_t ANumeroCout,
                                                                TypeOptionOperationTableau AOption) {
  // Required ahead of the loop, so that a caller without the cost right is refused at once and not
  // once per teacher. Tableau does the same for the right on teachers.
  Exiger(Droit::ModifierCoutHoraire);
  return Tableau(ATableau, AOption,
                 [&](uint32_t n) -> Ptr<IResultat> { return ModifierCoutParDefaut(n, ANumeroCout); });
}

// Takes two parallel arrays: the cost at index i goes to the promotion at index i. For each pair
// it creates, changes or deletes a row, or does nothing. The sizes must be equal, as the loop runs
// on the first array and indexes the second.
Ptr<IResultat> TServiceProfesseur::AffecterCoutPromo(uint32_t ANumeroRessource, std::span<const uint32_t> ATableauPromo,
                                                     std::span<const uint32_t> ATableauCout) {
  Exiger(Droit::ModifierProf);
  Exiger(Droit::ModifierCoutHoraire);
  const TypeRessource r = LireProfesseur(ANumeroRessource);
  if (ATableauPromo.size() != ATableauCout.size())
    Nouveau<TResultatBaseModificationImpossible>()->CreerException()->Declencher();
  TXiRelationCoutProfesseur* couts = BaseXiKS()->XiRelationCoutProfesseur();
  TXiCoutHoraire* tarifs = BaseXiKS()->XiCoutHoraire();
  // Number 0 is accepted as a promotion from the start. The promotions that already have a cost
  // row are added to those given by the query, so a row can still be changed or deleted after the
  // teacher has stopped teaching that promotion.
  std::set<uint32_t> eligibles{0};
  for (const uint32_t p : BaseXiKS()->Requetes().Professeurs->ListeClassesTDOptionsDeProfesseur(ANumeroRessource, true))
    eligibles.insert(p);
  for (const uint32_t p : couts->NumerosPromotionsDeProfesseur(ANumeroRessource)) eligibles.insert(p);
  TTransactionService transaction(*this);
  for (std::size_t i = 0; i < ATableauPromo.size(); ++i) {
    const uint32_t promotion = ATableauPromo[i], cout = ATableauCout[i];
    // A promotion outside the set is passed over without an error, and the remaining pairs are
    // still handled.
    if (!eligibles.contains(promotion)) continue;
    // A cost deserves a row if it is 0 or exists in the table, and differs from the default. With
    // a default of 5, a pair with 8 is kept, while a pair with 5 or with an unknown number is not,
    // and an existing row for that promotion is then deleted.
    const bool aGarder = (cout == 0 || tarifs->ArticleExiste(cout)) && cout != r.CoutHoraire;
    const uint32_t relation = couts->IdentParProfesseurEtPromotion(ANumeroRessource, promotion);
    if (relation == 0) {
      if (!aGarder) continue;
      TypeRelationCoutProfesseur c;
      couts->InitialiserNouvelArticle(c);
      c.NumeroProfesseur = ANumeroRessource;
      c.NumeroPromotion = promotion;
      c.NumeroCout = cout;
      couts->CreerArticle(c);
    } else if (aGarder) {
      TypeRelationCoutProfesseur c = couts->Lire(relation);
      c.NumeroCout = cout;
      couts->ModifierArticle(relation, c);
    } else {
      couts->SupprimerArticle(relation);
    }
  }
  transaction.Terminer(nullptr);
  return nullptr;
}

Ptr<IResultat> TServiceProfesseur::AffecterCoutPromoTableau(std::span<const uint32_t> ATableauProfs,
                                                            std::span<const uint32_t> ATableauPromo,
                                                            std::span<const uint32_t> ATableauCout,
                                                            TypeOptionOperationTableau AOption) {
  Exiger(Droit::ModifierCoutHoraire);
  return Tableau(ATableauProfs, AOption,
                 [&](uint32_t n) -> Ptr<IResultat> { return AffecterCoutPromo(n, ATableauPromo, ATableauCout); });
}

// Deletes the teacher's rows of costs per promotion; the default cost in the teacher's own row
// stays. The loop deletes while it goes through the numbers, so the list given by
// IdentsParProfesseur must not change as rows disappear.
Ptr<IResultat> TServiceProfesseur::SupprimerAffectationsCoutPromo(uint32_t ANumeroRessource) {
  Exiger(Droit::ModifierProf);
  Exiger(Droit::ModifierCoutHoraire);
  LireProfesseur(ANumeroRessource);
  TXiRelationCoutProfesseur* couts = BaseXiKS()->XiRelationCoutProfesseur();
  TTransactionService transaction(*this);
  for (const uint32_t relation : couts->IdentsParProfesseur(ANumeroRessource)) couts->SupprimerArticle(relation);
  transaction.Terminer(nullptr);
  return nullptr;
}

// --- CAS identifier -----------------------------------------------------------------------------

void TServiceProfesseur::ModifierIdentifiantCAS(uint32_t ANumeroRessource, const TypeLoginChiffre& AIdentifiantCAS) {
  Exiger(Droit::ModifierProf);
  // A number that is not a teacher's is answered here as a lack of rights, unlike the other
  // methods, which raise the incorrect context.
  if (FRessources->Lire(ANumeroRessource).Genre != TypeGenreRessource::Professeur) LeverDroitsInsuffisants();
  QString clair = AIdentifiantCAS.GetValeurEnClair();
  // Spaces are removed before both the search and the storing, so "ab c" and "abc" are the same
  // identifier. The login built next holds the cleaned text, not the one received.
  clair.remove(QLatin1Char(' '));
  TypeLoginChiffre login;
  login.SetValeurEnClair(clair);
  const TRequetesProfesseurs& requetes = *BaseXiKS()->Requetes().Professeurs;
  const uint32_t actuel = requetes.GetAuthentifiantCASDeProfesseur(ANumeroRessource);
  const uint32_t titulaire = clair.isEmpty() ? 0 : requetes.ChercherProfesseurParIdentifiantCAS(clair);
  // Must be noted before EffacerTexteClair, after which clair is no longer to be read. The wiping
  // itself comes before the tests below that can raise, so it is not skipped by an exception.
  const bool vide = clair.isEmpty();
  EffacerTexteClair(clair);
  // Held by another teacher is tested before already having one, so that is the error reported
  // when both are true.
  if (titulaire != 0 && titulaire != ANumeroRessource)
    Nouveau<TResultatBaseIdentifiantDejaAffecte>()->CreerException()->Declencher();
  if (!vide && actuel != 0) Nouveau<TResultatBaseIdentifiantCASDejaAffecte>()->CreerException()->Declencher();
  if (vide && actuel == 0) return;
  // Creating and deleting go through the authentication service found in the list of proxies, and
  // its absence is refused. It is looked up only now, so a call that has nothing to clear does not
  // need it.
  const Ptr<IServiceAuthentifiant> authentifiants = ListeProxies()->GetService<IServiceAuthentifiant>();
  if (!authentifiants) LeverContexteProfesseur();
  if (vide) {
    authentifiants->Supprimer(actuel);
    return;
  }
  uint32_t cree = 0;
  // The row is tied to the teacher's number with the CAS kind and a default-built password. The
  // number of the new row is not passed back to the caller.
  authentifiants->Creer(ANumeroRessource, TypeGenreConnexion::GConnex_Professeur, TypeGenreAuthentifiant::GAut_CAS,
                        login, TypeMotDePasseChiffre{}, cree);
}

Ptr<IResultat> TServiceProfesseur::EffacerIdentifiantCASTableau(std::span<const uint32_t> ATableauRessources,
                                                                TypeOptionOperationTableau AOption) {
  // The same default-built login serves for the whole array. ModifierIdentifiantCAS clears only
  // when its clear text comes out empty, and a teacher without an identifier then passes without
  // an error.
  const TypeLoginChiffre vide;
  return Tableau(ATableauRessources, AOption, [&](uint32_t n) -> Ptr<IResultat> {
    ModifierIdentifiantCAS(n, vide);
    return nullptr;
  });
}

// The name is the key of the factory and must be the same text in RetirerServiceProfesseur,
// otherwise the removal would not designate this entry.
void EnregistrerServiceProfesseur() { EnregistrerFabriqueServiceKS("TServiceProfesseur", &FabriquerServiceProfesseur); }

void RetirerServiceProfesseur() { RetirerFabriqueServiceKS("TServiceProfesseur"); }

KS_CLASSE_DEFINIE(TServiceProfesseur)

}  // namespace ks
