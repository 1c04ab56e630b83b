/*
 * Tests rows of the timetable tables one at a time against rules tying them to courses, calendars,
 * families and the time grid, and corrects some of those that fail. The Ajouter functions create
 * the checkers and hand their ownership to a table's verifier. A checker reads its row by number
 * and returns an empty pointer when the row passes, an error otherwise. What a correction does
 * depends on the base class or on the checker's own Corriger or CorrigerArticle. Checkers declare
 * no fields and look up other tables at the moment of the test, so a verdict depends on what those
 * tables then hold.
 */
#include "model/verification/VerificationsEmploiDuTemps.h"

#include <memory>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Periode.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesParametresTemps.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/verification/VerificateurBaseKS.h"

namespace ks {

// Error texts holding a %d go through Format with the row number, the other error texts are used
// as they stand. Adding or removing a placeholder therefore also means changing the Tester or
// Message that uses the text.
KS_CHAINE_RESSOURCE(VerificationsEmploiDuTemps, AppelSurCoursPere, "pas d'appels sur les cours pères")
KS_CHAINE_RESSOURCE(VerificationsEmploiDuTemps, CalendrierSansPeriode, "Le calendrier n°%d n'a aucune période.")
// The label of the period a calendar without one is given.
KS_CHAINE_RESSOURCE(VerificationsEmploiDuTemps, AnneeComplete, "Année complète")
KS_CHAINE_RESSOURCE(VerificationsEmploiDuTemps, DemandeSansHistorique,
                    "Demande Annulée/Validée/Refusée sans historique cours affecté")
KS_CHAINE_RESSOURCE(VerificationsEmploiDuTemps, DemandeEnAttenteAvecHistorique,
                    "Demande en attente avec un historique cours affecté")
KS_CHAINE_RESSOURCE(VerificationsEmploiDuTemps, PlaceAuDelaNonPlace, "Une place plus grande que NONPLACE")
KS_CHAINE_RESSOURCE(VerificationsEmploiDuTemps, PlaceFinIndispoCours, "Problème de place de fin avec indispo cours n° %d")
KS_CHAINE_RESSOURCE(VerificationsEmploiDuTemps, PlaceFinIndispoRessource,
                    "Problème de place de fin avec indispo ressource n° %d")
KS_CHAINE_RESSOURCE(VerificationsEmploiDuTemps, OralPlusieursSemaines, "Un oral sur un cours à plusieurs semaines")
KS_CHAINE_RESSOURCE(VerificationsEmploiDuTemps, OralCoursNonSimple, "Un oral sur un cours fils ou pere")
KS_CHAINE_RESSOURCE(VerificationsEmploiDuTemps, ProtectionCoursFils, "NumeroCours est cours fils")
KS_CHAINE_RESSOURCE(VerificationsEmploiDuTemps, DomaineAnnulationRessource,
                    "Domaine AnnulationCoursRessource plus grand que le domaine AnnulationCours")
KS_CHAINE_RESSOURCE(VerificationsEmploiDuTemps, FamilleCoursPere,
                    "Problème avec une relation famille sur un cours père")
KS_CHAINE_RESSOURCE(VerificationsEmploiDuTemps, GenreFamille, "Problème de genre avec la relation famille n°%d")

namespace verifications_emploi_du_temps {

// Gives typed access to the row without copying it; code that wants to alter the row must take a
// copy first. The cast is unchecked and the pointer is dereferenced directly, so T must be the row
// type of the verified table and ANumero one of its rows.
template <class T>
const T& RangeeVerifEdt(const TVerificationArticle& AVerification, uint32_t ANumero) {
  return *static_cast<const T*>(AVerification.XiObj()->GetDonneesArticle(ANumero));
}

// Asked of the time parameters on each call, so no checker keeps an outdated bound. The value is
// itself accepted as the place of a course history, whereas an unavailability must end at least
// one below it.
int32_t NonPlaceVerifEdt(TBaseXiKS& ABase) { return ABase.Requetes().ParametresTemps->Temps().GetNonPlace(); }

// The verdict rests only on the course number in the row. No correction is written here, since
// deletion comes from the base class.
class TVerificateurNumeroCours : public TVerificationArticleKSCorrectionSuppression {
  KS_CLASSE(TVerificateurNumeroCours, TVerificationArticleKSCorrectionSuppression)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    if (!BaseXiKS()->XiCours()->EstCoursPere(RangeeVerifEdt<TypeAppel>(*this, ANumero).NumeroCours)) return {};
    return GenerationErreurStandard(VerificationsEmploiDuTemps_RS_AppelSurCoursPere(), ANumero);
  }
};

// The row's content is never read: its number serves as the key under which periods are looked up.
class TVerificateurCalendrierAuMoinsUnePeriode : public TVerificationArticleKS {
  KS_CLASSE(TVerificateurCalendrierAuMoinsUnePeriode, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    // One period is enough to pass, whatever weeks it covers.
    if (!BaseXiKS()->XiPeriode()->IdentsParCalendrier(ANumero).empty()) return {};
    return GenerationErreurStandard(Format(VerificationsEmploiDuTemps_RS_CalendrierSansPeriode(), ANumero), ANumero);
  }
  // Repairs by adding a row to another table, leaving the calendar itself unchanged. Without a
  // period service the inherited correction is used instead. The number received in periode is not
  // used afterwards.
  Ptr<IErreur> Corriger(uint32_t ANumero, IOptionsVerification* AOptions) override {
    const Ptr<IServicePeriode> service = Service<IServicePeriode>();
    if (!service) return TVerificationArticleKS::Corriger(ANumero, AOptions);
    uint32_t periode = 0;
    service->Creer(VerificationsEmploiDuTemps_RS_AnneeComplete(), ANumero, cDomaineComplet, 1, periode);
    return {};
  }
};

class TVerificateurDemandeReservationNumeroHistorique : public TVerificationArticleKS {
  KS_CLASSE(TVerificateurDemandeReservationNumeroHistorique, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    // Looked up before the switch because both groups of states depend on it; 0 stands for no
    // history.
    const uint32_t historique = BaseXiKS()->Requetes().DemandeReservation->GetHistoriqueCoursDeDemande(ANumero);
    switch (RangeeVerifEdt<TypeDemandeReservation>(*this, ANumero).EtatDemande) {
      case TypeEtatDemandeReservation::tdrDemandeAnnulee:
      case TypeEtatDemandeReservation::tdrDemandeValidee:
      case TypeEtatDemandeReservation::tdrDemandeRefusee:
        // A number alone does not suffice, the history row must exist too: an accepted request
        // pointing to history 12 is reported once row 12 is gone. The break leads to the empty
        // result after the switch.
        if (historique != 0 && BaseXiKS()->XiDemandeReservationHistoriqueCours()->ArticleExiste(historique)) break;
        return GenerationErreurStandard(VerificationsEmploiDuTemps_RS_DemandeSansHistorique(), ANumero);
      // Stricter than the answered states: any history number other than 0 is an error here, even
      // if its row no longer exists.
      case TypeEtatDemandeReservation::tdrDemandeAttente:
        if (historique == 0) break;
        return GenerationErreurStandard(VerificationsEmploiDuTemps_RS_DemandeEnAttenteAvecHistorique(), ANumero);
      // Other state values pass without any condition on the history.
      default:
        break;
    }
    return {};
  }
};

// The bound is inclusive. With a non-place of 50, place 50 passes, while 51 is reported and
// corrected to 50, which then passes.
class TVerificateurDemandeReservationHistoriqueCoursPlace : public TVerificationArticleKSCorrectionModification {
  KS_CLASSE(TVerificateurDemandeReservationHistoriqueCoursPlace, TVerificationArticleKSCorrectionModification)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    if (RangeeVerifEdt<TypeDemandeReservationHistoriqueCours>(*this, ANumero).Place <= NonPlaceVerifEdt(*BaseXiKS()))
      return {};
    return GenerationErreurStandard(VerificationsEmploiDuTemps_RS_PlaceAuDelaNonPlace(), ANumero);
  }
  // Changes only the place in the record it is given, which must be a course history row; it does
  // not write to the table itself.
  void CorrigerArticle(void* ARecord) override {
    static_cast<TypeDemandeReservationHistoriqueCours*>(ARecord)->Place = NonPlaceVerifEdt(*BaseXiKS());
  }
};

// The places and weeks of an unavailability of a course (T = TypeDisponibiliteCours) or of a resource.
template <class T>
class TVerificateurPlacesEtDomaineEdt : public TVerificationArticleKS {
 public:
  // Runs the correction on a copy and reports the row if the copy changed, so test and repair
  // share one rule and cannot disagree. The stored row stays untouched.
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    const T& rangee = RangeeVerifEdt<T>(*this, ANumero);
    T corrigee = rangee;
    if (!Corriger(corrigee)) return {};
    return GenerationErreurStandard(Format(Message(), ANumero), ANumero);
  }
  // Works the correction out again from the current row and writes only when something changed.
  // AOptions is used without a null test, so the caller must supply it.
  Ptr<IErreur> Corriger(uint32_t ANumero, IOptionsVerification* AOptions) override {
    AOptions->SetArret(false);
    T rangee = RangeeVerifEdt<T>(*this, ANumero);
    if (Corriger(rangee)) XiObj()->ModifierArticle(ANumero, &rangee);
    return {};
  }

 protected:
  // The text must hold one %d, which Tester fills with the row number.
  virtual QString Message() const = 0;

 private:
  // Clamps the row; true when something changed.
  bool Corriger(T& ARangee) {
    // The end is clamped before the start because the start is then limited by the new end. With a
    // non-place of 50 the last place is 49: a row from 52 to 55 gets end 49, then start 49. In the
    // opposite order 52 would pass against 55 and be left after the end.
    const int32_t derniere = NonPlaceVerifEdt(*BaseXiKS()) - 1;
    const T avant = ARangee;
    if (ARangee.PlaceFin > derniere) ARangee.PlaceFin = derniere;
    if (ARangee.PlaceDebut > ARangee.PlaceFin) ARangee.PlaceDebut = ARangee.PlaceFin;
    // The product is an intersection: weeks outside the full domain are dropped and the others
    // kept. A domain that is already empty stays empty and is not an error.
    ARangee.DomaineDisponibilite = ARangee.DomaineDisponibilite * cDomaineComplet;
    // Comparing with the values on entry makes a second run on a corrected row return false, so
    // nothing is written twice.
    return !(ARangee.PlaceFin == avant.PlaceFin && ARangee.PlaceDebut == avant.PlaceDebut &&
             ARangee.DomaineDisponibilite.Valeur() == avant.DomaineDisponibilite.Valeur());
  }
};

// Supplies only the row type and the text; testing and clamping come from the template.
class TVerificateurPlacesEtDomaineCours : public TVerificateurPlacesEtDomaineEdt<TypeDisponibiliteCours> {
  // The parent named here is TVerificationArticleKS, as the template in between has no class
  // declaration of its own.
  KS_CLASSE(TVerificateurPlacesEtDomaineCours, TVerificationArticleKS)

 protected:
  QString Message() const override { return VerificationsEmploiDuTemps_RS_PlaceFinIndispoCours(); }
};

// Shares the clamping with the course version, which requires both row types to have PlaceDebut,
// PlaceFin and DomaineDisponibilite.
class TVerificateurPlacesEtDomaineRessource : public TVerificateurPlacesEtDomaineEdt<TypeDisponibiliteRessource> {
  KS_CLASSE(TVerificateurPlacesEtDomaineRessource, TVerificationArticleKS)

 protected:
  QString Message() const override { return VerificationsEmploiDuTemps_RS_PlaceFinIndispoRessource(); }
};

// A missing course and a course with no week at all are reported with the same text as one of
// several weeks.
class TVerificateurOralMonoSemaine : public TVerificationArticleKS {
  KS_CLASSE(TVerificateurOralMonoSemaine, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    const uint32_t cours = RangeeVerifEdt<TypeOral>(*this, ANumero).NumeroCours;
    const TXiCours& table = *BaseXiKS()->XiCours();
    // The existence test must stay first, as it keeps Lire from being called for an absent course.
    if (table.ArticleExiste(cours) && table.Lire(cours).DomaineCours.NombreSemaines() == 1) return {};
    return GenerationErreurStandard(VerificationsEmploiDuTemps_RS_OralPlusieursSemaines(), ANumero);
  }
};

// Independent of the week check: an oral on a child course of three weeks breaks both rules.
class TVerificateurOralCourSimple : public TVerificationArticleKS {
  KS_CLASSE(TVerificateurOralCourSimple, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    if (BaseXiKS()->XiCours()->EstCoursSimple(RangeeVerifEdt<TypeOral>(*this, ANumero).NumeroCours)) return {};
    return GenerationErreurStandard(VerificationsEmploiDuTemps_RS_OralCoursNonSimple(), ANumero);
  }
};

// Only child courses are rejected; a protection on a father course passes this check.
class TVerificateurParenteCoursDeProtectionCours : public TVerificationArticleKSCorrectionSuppression {
  KS_CLASSE(TVerificateurParenteCoursDeProtectionCours, TVerificationArticleKSCorrectionSuppression)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    if (!BaseXiKS()->XiCours()->EstCoursFils(RangeeVerifEdt<TypeProtectionCours>(*this, ANumero).NumeroCours))
      return {};
    return GenerationErreurStandard(VerificationsEmploiDuTemps_RS_ProtectionCoursFils(), ANumero);
  }
};

// Test and correction use the same intersection, so a corrected row passes when tested again
// against the same cancellation.
class TVerificateurRelationAnnulationCoursRessourceDomaine : public TVerificationArticleKSCorrectionModification {
  KS_CLASSE(TVerificateurRelationAnnulationCoursRessourceDomaine, TVerificationArticleKSCorrectionModification)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    const auto& lien = RangeeVerifEdt<TypeRelationAnnulationCoursRessource>(*this, ANumero);
    // The link's weeks lie within the cancelled ones exactly when intersecting them changes
    // nothing. Weeks 3 to 5 against cancelled weeks 4 to 6 give 4 and 5, which differs, so the row
    // is reported.
    if ((lien.DomaineRelation * DomaineAnnule(lien)).Valeur() == lien.DomaineRelation.Valeur()) return {};
    return GenerationErreurStandard(VerificationsEmploiDuTemps_RS_DomaineAnnulationRessource(), ANumero);
  }
  // Keeps the row even when no week remains: if the cancellation does not exist, the domain
  // becomes empty, and an empty domain passes the test.
  void CorrigerArticle(void* ARecord) override {
    auto& lien = *static_cast<TypeRelationAnnulationCoursRessource*>(ARecord);
    lien.DomaineRelation = lien.DomaineRelation * DomaineAnnule(lien);
  }

 private:
  // The cancelled weeks; none when the cancellation is missing.
  TypeDomaine DomaineAnnule(const TypeRelationAnnulationCoursRessource& ALien) const {
    const TXiAnnulationCours& annulations = *BaseXiKS()->XiAnnulationCours();
    return annulations.ArticleExiste(ALien.NumeroAnnulationCours)
               ? annulations.Lire(ALien.NumeroAnnulationCours).DomaineAnnulation
               : cDomaineVide;
  }
};

class TVerificateurCoursPere : public TVerificationArticleKSCorrectionSuppression {
  KS_CLASSE(TVerificateurCoursPere, TVerificationArticleKSCorrectionSuppression)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    const auto& membre = RangeeVerifEdt<TypeRelationFamille>(*this, ANumero);
    // The kind is tested first because NumeroElement is a number in a table that depends on the
    // kind. Element 7 of another kind must not be mistaken for course 7.
    if (membre.GenreFamille != TypeGenreFamilles::GF_Cours || !BaseXiKS()->XiCours()->EstCoursPere(membre.NumeroElement))
      return {};
    return GenerationErreurStandard(VerificationsEmploiDuTemps_RS_FamilleCoursPere(), ANumero);
  }
};

class TVerificateurCoherenceGenreFamille : public TVerificationArticleKSCorrectionSuppression {
  KS_CLASSE(TVerificateurCoherenceGenreFamille, TVerificationArticleKSCorrectionSuppression)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    const auto& membre = RangeeVerifEdt<TypeRelationFamille>(*this, ANumero);
    if (GenreCoherent(membre)) return {};
    return GenerationErreurStandard(Format(VerificationsEmploiDuTemps_RS_GenreFamille(), ANumero), ANumero);
  }

 private:
  // Goes from family to kind to element, stopping at the first failure. A membership whose family
  // is missing is incoherent whatever its element.
  bool GenreCoherent(const TypeRelationFamille& AMembre) const {
    // The family's kinds are two stored bytes: kinds of ordinal 0 to 15.
    const TXiFamille& familles = *BaseXiKS()->XiFamille();
    if (!familles.ArticleExiste(AMembre.NumeroFamille) ||
        !familles.Lire(AMembre.NumeroFamille).Genres.Contient(AMembre.GenreFamille))
      return false;
    const std::vector<TXiClientServeur_*>& tables =
        BaseXiKS()->AssocParGenre().Tables(TypeInfo<TypeGenreFamilles>());
    // The kind's ordinal is the index into the tables. An index past the end and an empty slot
    // both give a null table: with 5 tables, kind 7 has none.
    const std::size_t genre = std::size_t(AMembre.GenreFamille);
    TXiClientServeur_* table = genre < tables.size() ? tables[genre] : nullptr;
    // Without a table there is nowhere to look for the element, so the membership is accepted on
    // its family and kind alone.
    return !table || table->ArticleExiste(AMembre.NumeroElement);
  }
};

}  // namespace verifications_emploi_du_temps

// V needs a default constructor. Each call builds a new checker, so adding a table's checks twice
// gives its verifier two instances.
template <class V>
void AjouterVerificationEdt(TVerificateurTableKS& AVerificateur) {
  AVerificateur.AjouterVerificationArticle(std::make_unique<V>());
}

// Nothing in the types ties a verifier to a table. The caller must pass the one for roll calls,
// since the checker casts its rows to TypeAppel.
void AjouterVerificationsAppel(TVerificateurTableKS& AVerificateur) {
  AjouterVerificationEdt<verifications_emploi_du_temps::TVerificateurNumeroCours>(AVerificateur);
}
// Needs the calendar verifier because the row number is used as the calendar number; with another
// table, periods would be sought for unrelated numbers.
void AjouterVerificationsCalendrier(TVerificateurTableKS& AVerificateur) {
  AjouterVerificationEdt<verifications_emploi_du_temps::TVerificateurCalendrierAuMoinsUnePeriode>(AVerificateur);
}
void AjouterVerificationsDemandeReservation(TVerificateurTableKS& AVerificateur) {
  AjouterVerificationEdt<verifications_emploi_du_temps::TVerificateurDemandeReservationNumeroHistorique>(
      AVerificateur);
}
// Separate from the request checks because the histories are rows of their own table, with their
// own type.
void AjouterVerificationsDemandeReservationHistoriqueCours(TVerificateurTableKS& AVerificateur) {
  AjouterVerificationEdt<verifications_emploi_du_temps::TVerificateurDemandeReservationHistoriqueCoursPlace>(
      AVerificateur);
}
void AjouterVerificationsDisponibiliteCours(TVerificateurTableKS& AVerificateur) {
  AjouterVerificationEdt<verifications_emploi_du_temps::TVerificateurPlacesEtDomaineCours>(AVerificateur);
}
// Takes the same parameter type as the course version, so the compiler would accept a swap of the
// two verifiers, and rows would then be read as the wrong type.
void AjouterVerificationsDisponibiliteRessource(TVerificateurTableKS& AVerificateur) {
  AjouterVerificationEdt<verifications_emploi_du_temps::TVerificateurPlacesEtDomaineRessource>(AVerificateur);
}
void AjouterVerificationsOral(TVerificateurTableKS& AVerificateur) {
  AjouterVerificationEdt<verifications_emploi_du_temps::TVerificateurOralMonoSemaine>(AVerificateur);
  AjouterVerificationEdt<verifications_emploi_du_temps::TVerificateurOralCourSimple>(AVerificateur);
}
void AjouterVerificationsProtectionCours(TVerificateurTableKS& AVerificateur) {
  AjouterVerificationEdt<verifications_emploi_du_temps::TVerificateurParenteCoursDeProtectionCours>(AVerificateur);
}
void AjouterVerificationsRelationAnnulationCoursRessource(TVerificateurTableKS& AVerificateur) {
  AjouterVerificationEdt<verifications_emploi_du_temps::TVerificateurRelationAnnulationCoursRessourceDomaine>(
      AVerificateur);
}
// Both checks lead to deletion of the membership. They remain separate because a father course can
// exist and be of a kind the family has, thus passing the coherence check.
void AjouterVerificationsRelationFamille(TVerificateurTableKS& AVerificateur) {
  AjouterVerificationEdt<verifications_emploi_du_temps::TVerificateurCoursPere>(AVerificateur);
  AjouterVerificationEdt<verifications_emploi_du_temps::TVerificateurCoherenceGenreFamille>(AVerificateur);
}

}  // namespace ks
