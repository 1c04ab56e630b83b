/*
 * Keeps the grading calendars together with the periods that belong to them. Calendar rows are
 * written directly to their table, while periods are created, coloured and deleted through
 * IServicePeriodeNotation; only the change of owner writes period rows itself. Creation goes
 * through two helpers, CreerCalendrier, which also checks the right, and then CreerPeriode, which
 * needs the calendar's number. Copying, changing the owner and deleting each open one transaction
 * per calendar, so a calendar and its periods succeed or fail together while the others in the
 * array follow the caller's option.
 */
#include "services/grading/ServiceCalendrierNotation.h"

#include <QString>
#include <algorithm>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_PeriodeNotation.h"
#include "model/parametres/TempsGrille.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/stockage/SupDuplication.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "services/timetable/LiaisonsMethodes.h"

namespace ks {

// Apart from the first, these texts are stored as labels by CreerArticlesExemples, so changing one
// affects only the rows created afterwards.
KS_CHAINE_RESSOURCE(ServiceCalendrierNotation, LiaisonSansParametre,
                    "Liaison du service des calendriers de notation sans paramètre : %s")
KS_CHAINE_RESSOURCE(ServiceCalendrierNotation, Semestriel1, "Semestriel 1ere année")
KS_CHAINE_RESSOURCE(ServiceCalendrierNotation, Semestriel2, "Semestriel 2ème année")
KS_CHAINE_RESSOURCE(ServiceCalendrierNotation, Semestriel3, "Semestriel 3ème année")
KS_CHAINE_RESSOURCE(ServiceCalendrierNotation, Semestriel4, "Semestriel 4ème année")
KS_CHAINE_RESSOURCE(ServiceCalendrierNotation, Trimestriel, "Trimestriel")
KS_CHAINE_RESSOURCE(ServiceCalendrierNotation, Semestre1, "Semestre 1")
KS_CHAINE_RESSOURCE(ServiceCalendrierNotation, Semestre2, "Semestre 2")
KS_CHAINE_RESSOURCE(ServiceCalendrierNotation, Semestre3, "Semestre 3")
KS_CHAINE_RESSOURCE(ServiceCalendrierNotation, Semestre4, "Semestre 4")
KS_CHAINE_RESSOURCE(ServiceCalendrierNotation, Semestre5, "Semestre 5")
KS_CHAINE_RESSOURCE(ServiceCalendrierNotation, Semestre6, "Semestre 6")
KS_CHAINE_RESSOURCE(ServiceCalendrierNotation, Semestre7, "Semestre 7")
KS_CHAINE_RESSOURCE(ServiceCalendrierNotation, Semestre8, "Semestre 8")
KS_CHAINE_RESSOURCE(ServiceCalendrierNotation, Trimestre1, "Trimestre 1")
KS_CHAINE_RESSOURCE(ServiceCalendrierNotation, Trimestre2, "Trimestre 2")
KS_CHAINE_RESSOURCE(ServiceCalendrierNotation, Trimestre3, "Trimestre 3")
KS_CHAINE_RESSOURCE(ServiceCalendrierNotation, Partiel1, "Partiel 1")
KS_CHAINE_RESSOURCE(ServiceCalendrierNotation, Partiel2, "Partiel 2")
KS_CHAINE_RESSOURCE(ServiceCalendrierNotation, Examens, "Examens")

namespace {

void FabriquerServiceCalendrierNotation(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceCalendrierNotation>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// Raises the exception made by the result class R and never returns, so the steps after a refusal
// are not reached.
template <class R>
[[noreturn]] void LeverRefusCalendrier() {
  Nouveau<R>()->CreerException()->Declencher();
}

// Creer uses the first two; the sample calendars use them in this order, one for each period.
constexpr TColor cJauneClair = 0xACE3F5;
constexpr TColor cVertClair = 0xCEF5AC;
constexpr TColor cRoseClair = 0xD0ACF5;
// Copy names: at most this many characters, after at most this many tries.
constexpr int32_t cLongueurCopieCalendrier = 30;
constexpr int32_t cEssaisCopieCalendrier = 100;

// Whether a row of the table (calendars or periods) carries the label: the
// tables are small, a scan does.
template <class Table>
bool LibelleExiste(Table& ATable, const QString& ALibelle) {
  // The comparison is exact and case-sensitive, so "Partiel 1" and "partiel 1" count as two
  // different labels.
  for (const uint32_t n : ATable.GetNumerosArticles())
    if (ATable.Lire(n).Libelle == ALibelle) return true;
  return false;
}

// A free copy name of AOrigine among the labels of ATable.
template <class Table>
QString NomCopieLibre(Table& ATable, const QString& AOrigine) {
  // TNomCopie proposes one name after another and the table decides. The loop stops at the first
  // free name or when the tries run out, so a crowded table cannot hold it forever.
  TNomCopie copie;
  copie.Init(AOrigine, QString(), QString(), cLongueurCopieCalendrier, cEssaisCopieCalendrier, false);
  QString nom = copie.ProchainNomDestination();
  while (LibelleExiste(ATable, nom) && !copie.NombreMaximalEssaiAtteint()) nom = copie.ProchainNomDestination();
  return nom;
}

}  // namespace

TServiceCalendrierNotation::TServiceCalendrierNotation(TListeProxiesServicesInvocables* AListeProxies,
                                                       TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceKS(AListeProxies, ANetBase, ABaseXiKS) {}

void TServiceCalendrierNotation::DeclarerProxies() {
  // The array of copies is bound like the array of sources, since it carries calendar numbers back
  // to the caller. The owner's number belongs to another table, that of the user copies.
  TBaseXiKS& b = *BaseXiKS();
  const Ptr<IInfoServiceInvocable> description =
      DescriptionLiee(IServiceCalendrierNotation::IID, ServiceCalendrierNotation_RS_LiaisonSansParametre(),
                      {
                          {"ANumeroCree", b.XiCalendrierNotation()},
                          {"ATableauCalendriersNotation.Elements", b.XiCalendrierNotation()},
                          {"ATableauCalendriersNotationDupliques.Elements", b.XiCalendrierNotation()},
                          {"ANumeroCalendrierNotation", b.XiCalendrierNotation()},
                          {"ANumeroCopieUtilisateur", b.XiCopieUtilisateur()},
                      });
  RecenserProxyPlanning(*this, description);
}

// Without time settings the answer is day 0, so the callers can still add their offsets and get
// dates in the right order.
TDateTime TServiceCalendrierNotation::PremiereDate() {
  ITempsGrille* temps = BaseXiKS()->ParametresTemps();
  return temps ? temps->PremiereDate() : TDateTime(0);
}

// The right is checked here on behalf of Creer and CreerArticlesExemples, which make no check of
// their own before calling it.
uint32_t TServiceCalendrierNotation::CreerCalendrier(const QString& ALibelle) {
  Exiger(Droit::GererCalendrierNotation);
  TXiCalendrierNotation& calendriers = *BaseXiKS()->XiCalendrierNotation();
  TypeCalendrierNotation r;
  calendriers.InitialiserNouvelArticle(r);
  r.Libelle = ALibelle;
  return calendriers.CreerArticle(r);
}

// A negative ACouleur means that the period keeps the colour it was created with; the signed
// 64-bit type leaves room for that value beside the real colours.
uint32_t TServiceCalendrierNotation::CreerPeriode(uint32_t ACalendrier, const QString& ALibelle, TDateTime ADebut,
                                                  TDateTime AFin, int64_t ACouleur) {
  const Ptr<IServicePeriodeNotation> periodes = ListeProxies()->GetService<IServicePeriodeNotation>();
  uint32_t cree = 0;
  periodes->Creer(ALibelle, ACalendrier, ADebut, AFin, cree);
  // Creer of the periods' service takes no colour, so it is set by a second call, which needs the
  // number the first one returned.
  if (ACouleur >= 0)
    periodes->ModifierCouleur(TCardinalDynArray{cree}, TColor(ACouleur),
                              TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  return cree;
}

// Gives the new calendar two periods that follow each other without a gap. With the label "A" they
// are "A#1", days 0 to 181, and "A#2", days 182 to 363: 182 days each with both ends counted, 364
// in all or 52 weeks.
void TServiceCalendrierNotation::Creer(const QString& ALibelle, uint32_t& ANumeroCree) {
  // Comes first, because it checks the right and gives the number that both periods must carry.
  ANumeroCree = CreerCalendrier(ALibelle);
  const TDateTime d = PremiereDate();
  CreerPeriode(ANumeroCree, ALibelle + QStringLiteral("#1"), d, d + 181, cJauneClair);
  CreerPeriode(ANumeroCree, ALibelle + QStringLiteral("#2"), d + 182, d + 363, cVertClair);
}

// Writes four calendars of two semesters, one of three terms, and three periods without a
// calendar. Offsets are in days from the first date. The semesters cover 0 to 139 and 140 to 272,
// so 140 and 133 days, 273 in all with both ends counted.
void TServiceCalendrierNotation::CreerArticlesExemples() {
  const TDateTime d = PremiereDate();
  struct Periode {
    QString Libelle;
    double Debut, Fin;
  };
  const auto calendrier = [&](const QString& ALibelle, std::initializer_list<Periode> APeriodes) {
    const uint32_t c = CreerCalendrier(ALibelle);
    // Indexed by the period's place in its calendar, so a sample calendar may have at most three
    // periods unless a colour is added here.
    static const TColor cCouleurs[] = {cJauneClair, cVertClair, cRoseClair};
    int32_t i = 0;
    for (const Periode& p : APeriodes) CreerPeriode(c, p.Libelle, d + p.Debut, d + p.Fin, cCouleurs[i++]);
  };
  calendrier(ServiceCalendrierNotation_RS_Semestriel1(),
             {{ServiceCalendrierNotation_RS_Semestre1(), 0, 139}, {ServiceCalendrierNotation_RS_Semestre2(), 140, 272}});
  calendrier(ServiceCalendrierNotation_RS_Semestriel2(),
             {{ServiceCalendrierNotation_RS_Semestre3(), 0, 139}, {ServiceCalendrierNotation_RS_Semestre4(), 140, 272}});
  calendrier(ServiceCalendrierNotation_RS_Semestriel3(),
             {{ServiceCalendrierNotation_RS_Semestre5(), 0, 139}, {ServiceCalendrierNotation_RS_Semestre6(), 140, 272}});
  calendrier(ServiceCalendrierNotation_RS_Semestriel4(),
             {{ServiceCalendrierNotation_RS_Semestre7(), 0, 139}, {ServiceCalendrierNotation_RS_Semestre8(), 140, 272}});
  // Covers the same 273 days as the semesters, cut into three equal terms of 91 days. Each term
  // starts on the day after the previous one ends.
  calendrier(ServiceCalendrierNotation_RS_Trimestriel(), {{ServiceCalendrierNotation_RS_Trimestre1(), 0, 90},
                                                          {ServiceCalendrierNotation_RS_Trimestre2(), 91, 181},
                                                          {ServiceCalendrierNotation_RS_Trimestre3(), 182, 272}});
  // These periods get calendar number 0, no dates and no colour of their own (-1). They come last,
  // after CreerCalendrier has already checked the right.
  for (const QString& libelle : {ServiceCalendrierNotation_RS_Partiel1(), ServiceCalendrierNotation_RS_Partiel2(),
                                 ServiceCalendrierNotation_RS_Examens()})
    CreerPeriode(0, libelle, TDateTime(0), TDateTime(0), -1);
}

// The option and the right are checked once, before the loop, so a refusal there stops the whole
// call with no copy made.
Ptr<IResultat> TServiceCalendrierNotation::DupliquerTableau(std::span<const uint32_t> ATableauCalendriersNotation,
                                                            TCardinalDynArray& ATableauCalendriersNotationDupliques,
                                                            TypeOptionOperationTableau AOption) {
  // Emptied before the checks, so a refused call cannot hand back numbers left by the caller.
  ATableauCalendriersNotationDupliques.clear();
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::GererCalendrierNotation);
  TBaseXiKS& b = *BaseXiKS();
  TXiCalendrierNotation& calendriers = *b.XiCalendrierNotation();
  TXiPeriodeNotation& periodes = *b.XiPeriodeNotation();
  const auto dupliquer = [&](uint32_t ASource) -> Ptr<IResultat> {
    // One transaction for each source: an exception before Terminer loses this copy with its
    // periods, but not the copies already finished.
    TTransactionService transaction(*this);
    // Held by value, as are the periods below, because the next steps add rows to the same tables
    // they are read from.
    const TypeCalendrierNotation source = calendriers.Lire(ASource);
    // Only the label is taken from the source row. The copy's other fields, its owner among them,
    // are those of a new calendar.
    const uint32_t copie = CreerCalendrier(NomCopieLibre(calendriers, source.Libelle));
    for (const uint32_t q : periodes.IdentsParCalendrierNotation(ASource)) {
      const TypePeriodeNotation p = periodes.Lire(q);
      // The free name is sought among the periods of all calendars, not just those of the copy.
      // Dates and colour are carried over as they are.
      CreerPeriode(copie, NomCopieLibre(periodes, p.Libelle), p.DateDebut, p.DateFin, p.Couleur);
    }
    transaction.Terminer(nullptr);
    // Only a copy made whole is answered (a failed one went with its transaction).
    ATableauCalendriersNotationDupliques.push_back(copie);
    // Sorted after each copy, so the array is in order even if a later source stops the loop. The
    // order is that of the new numbers, so a position must not be used to pair a copy with its
    // source.
    std::sort(ATableauCalendriersNotationDupliques.begin(), ATableauCalendriersNotationDupliques.end());
    return {};
  };
  return ExecuterOperationTableau(TypeOperationTableau::Creation, &calendriers, ATableauCalendriersNotation, AOption,
                                  dupliquer);
}

// Renames the calendar only. The periods that Creer named after it keep their labels: after "A"
// becomes "B", they are still "A#1" and "A#2".
void TServiceCalendrierNotation::ModifierLibelle(uint32_t ANumeroCalendrierNotation, const QString& ALibelle) {
  Exiger(Droit::GererCalendrierNotation);
  TXiCalendrierNotation& calendriers = *BaseXiKS()->XiCalendrierNotation();
  VerifierArticleModifiable(&calendriers, ANumeroCalendrierNotation);
  TypeCalendrierNotation r = calendriers.Lire(ANumeroCalendrierNotation);
  r.Libelle = ALibelle;
  calendriers.ModifierArticle(ANumeroCalendrierNotation, r);
}

// Gives a calendar and all its periods the same new owner, within one transaction for each
// calendar.
Ptr<IResultat> TServiceCalendrierNotation::ModifierProprioCalendriers(
    std::span<const uint32_t> ATableauCalendriersNotation, uint32_t ANumeroCopieUtilisateur,
    TypeOptionOperationTableau AOption) {
  TBaseXiKS& b = *BaseXiKS();
  TXiCalendrierNotation& calendriers = *b.XiCalendrierNotation();
  TXiPeriodeNotation& periodes = *b.XiPeriodeNotation();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  &calendriers, ATableauCalendriersNotation, AOption,
                                  [&](uint32_t AC) -> Ptr<IResultat> {
                                    // Checked inside the step for one calendar, unlike in
                                    // DupliquerTableau, so a refusal arises while an element is
                                    // being treated and not ahead of the loop.
                                    Exiger(Droit::GererCalendrierNotation);
                                    TTransactionService transaction(*this);
                                    VerifierArticleModifiable(&calendriers, AC);
                                    // The new owner is checked before the first write, so a wrong
                                    // number changes neither the calendar nor its periods.
                                    b.XiCopieUtilisateur()->ControlerArticleExiste(ANumeroCopieUtilisateur, true);
                                    TypeCalendrierNotation r = calendriers.Lire(AC);
                                    r.Proprietaire = ANumeroCopieUtilisateur;
                                    calendriers.ModifierArticle(AC, r);
                                    // Each period row is read, changed in its owner alone and
                                    // written back, so its label, dates and colour stay.
                                    for (const uint32_t q : periodes.IdentsParCalendrierNotation(AC)) {
                                      TypePeriodeNotation p = periodes.Lire(q);
                                      p.Proprietaire = ANumeroCopieUtilisateur;
                                      periodes.ModifierArticle(q, p);
                                    }
                                    // Reached only after the last period is written; ending
                                    // earlier could leave a calendar and its periods with
                                    // different owners.
                                    transaction.Terminer(nullptr);
                                    return {};
                                  });
}

// For each calendar the checks come first, then its periods are deleted, and the calendar row goes
// last.
Ptr<IResultat> TServiceCalendrierNotation::Supprimer(std::span<const uint32_t> ATableauCalendriersNotation,
                                                     TypeOptionOperationTableau AOption) {
  TBaseXiKS& b = *BaseXiKS();
  TXiCalendrierNotation& calendriers = *b.XiCalendrierNotation();
  return ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, &calendriers,
      ATableauCalendriersNotation, AOption, [&](uint32_t AC) -> Ptr<IResultat> {
        VerifierArticleSupprimable(&calendriers, AC);
        TTransactionService transaction(*this);
        Exiger(Droit::GererCalendrierNotation);
        // A calendar is kept as long as a resource is linked to it through its periods. This is
        // tested before the periods are touched, so a refusal has nothing to undo.
        if (!b.XiRelationRessourcePeriodeNotation()->IdentsParCalendrierNotation(AC).empty())
          LeverRefusCalendrier<TResultatBaseSuppressionElementImpossible>();
        // The numbers are copied into an array first, because deleting the periods changes the
        // very set they come from.
        const TCardinalDynArray siennes = b.XiPeriodeNotation()->IdentsParCalendrierNotation(AC);
        if (!siennes.empty())
          ListeProxies()->GetService<IServicePeriodeNotation>()->Supprimer(
              siennes, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
        // Tested again because the calendar was last checked before its periods were deleted; if
        // it is already gone, there is nothing more to delete.
        if (calendriers.ArticleExiste(AC)) calendriers.SupprimerArticle(AC);
        transaction.Terminer(nullptr);
        return {};
      });
}

// The same string must be given on removal, since it is the key under which the maker is found.
void EnregistrerServiceCalendrierNotation() {
  EnregistrerFabriqueServiceKS("TServiceCalendrierNotation", &FabriquerServiceCalendrierNotation);
}

void RetirerServiceCalendrierNotation() { RetirerFabriqueServiceKS("TServiceCalendrierNotation"); }

KS_CLASSE_DEFINIE(TServiceCalendrierNotation)

}  // namespace ks
