/*
 * Builds the set of consistency checks for the course table and adds them to a table verifier.
 * Each check pairs a test, which returns an empty pointer for a sound course or an error carrying
 * its number, with a repair. Repairs that touch one field in isolation edit the record directly,
 * while those on the typology, subject, place or compaction go through the course service. The
 * overlap and compaction checks also need an evaluation, fetched from the base verifier at test
 * time. Courses unplaced by the overlap repair are collected in a report that must be created
 * beforehand under the shared report name.
 */
#include "model/verification/VerificationsCours.h"

#include <memory>
#include <span>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesParametresTemps.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/verification/EvaluationVerification.h"
#include "model/verification/VerificateurBaseKS.h"

namespace ks {

// Each entry is read below through an accessor named VerificationsCours_RS_ plus its identifier.
// The texts holding %d must pass through Format with the course number before they reach the
// error; the others are used as they stand.
KS_CHAINE_RESSOURCE(VerificationsCours, TypologieIncorrecte, "NumeroTypologie incorrect")
KS_CHAINE_RESSOURCE(VerificationsCours, EtatIncorrect, "Etat du cours incorrect")
KS_CHAINE_RESSOURCE(VerificationsCours, DomainesIncorrects, "Domaines du cours incorrects")
KS_CHAINE_RESSOURCE(VerificationsCours, RespecterPausesDuPere, "Problème avec du RespecterPauses différent du père")
KS_CHAINE_RESSOURCE(VerificationsCours, CompactabiliteNonVide, "Cours Simple avec Compactabilité Non Vide")
KS_CHAINE_RESSOURCE(VerificationsCours, Superposition, "Problème de superposition cours n° %d")
KS_CHAINE_RESSOURCE(VerificationsCours, DureeNulle, "Une duree ne peut pas être égale à zéro")
KS_CHAINE_RESSOURCE(VerificationsCours, ARecompacter, "Le cours n°%d doit être recompacté avec un des ses frères.")
KS_CHAINE_RESSOURCE(VerificationsCours, MatiereInvalide, "Le cours n°%d n'a pas de matière valide.")

namespace verifications_cours {

// The cast from the raw record is unchecked, so this is valid only for a verification running on
// the course table and for a number that has a record there.
const TypeCours& CoursVerif(const TVerificationArticle& AVerification, uint32_t ANumero) {
  return *static_cast<const TypeCours*>(AVerification.XiObj()->GetDonneesArticle(ANumero));
}

// The place value meaning "not placed" is read from the time parameters of the base, so it must be
// fetched per base and not treated as a constant.
int32_t NonPlaceVerifCours(TBaseXiKS& ABase) { return ABase.Requetes().ParametresTemps->Temps().GetNonPlace(); }

// The evaluation given to the base verifier; nil when none.
IEvaluationVerification* EvaluationVerifCours(const TVerificateurBase* AVerificateurBase) {
  // dynamic_cast gives null both for a null pointer and for a verifier of another type, so callers
  // have a single case to handle: no evaluation.
  const auto* base = dynamic_cast<const TVerificateurBaseKS*>(AVerificateurBase);
  return base ? base->Evaluation() : nullptr;
}

// A check of the courses that reads the evaluation of its base verifier.
class TVerificationCoursAvecEvaluation : public TVerificationArticleKS {
  KS_CLASSE(TVerificationCoursAvecEvaluation, TVerificationArticleKS)
 public:
  explicit TVerificationCoursAvecEvaluation(const TVerificateurBase* AVerificateurBase)
      : FVerificateurBase(AVerificateurBase) {}

 protected:
  // Looked up on each call instead of being stored at construction, so the check sees whatever
  // evaluation the base verifier holds when the test runs.
  IEvaluationVerification* Evaluation() const { return EvaluationVerifCours(FVerificateurBase); }

 private:
  // Must outlive the check, because every call to Evaluation() goes through it.
  const TVerificateurBase* FVerificateurBase;  // not owned
};

}  // namespace verifications_cours

// A father course does not count as placed whatever its state, so only simple courses and sons can
// be reported for overlap. For example, a son in state Pose gives true, a father in state Pose
// gives false, and a son in state EnEchec gives false.
bool CoursEstPlaceVerification(const TypeCours& ACours) {
  return ACours.ParenteCours != TypeParenteCours::CoursPere && ACours.Etat != TypeEtatCours::EnEchec &&
         ACours.Etat != TypeEtatCours::APoser && ACours.Etat != TypeEtatCours::NonPlacable;
}

// Repairs an overlap by unplacing the course: it is moved to the "not placed" value with state
// EnEchec. CoursEstPlaceVerification then returns false for it, so the overlap test no longer
// reports it. Returns nothing, so a caller that must know whether a service is available has to
// ask for it first.
void DeplacerCoursVerification(const TVerificationArticleKS& AVerification, uint32_t ACours,
                               IOptionsVerification* AOptions) {
  // Done before the early return below, so the flag is cleared even when no base or service is
  // found. The options may be null here.
  if (AOptions) AOptions->SetArret(false);
  TBaseXiKS* base = AVerification.BaseXiKS();
  const Ptr<IServiceCours> service = AVerification.Service<IServiceCours>();
  if (!base || !service) return;
  const int32_t nonPlace = verifications_cours::NonPlaceVerifCours(*base);
  uint32_t destination = 0;
  uint32_t horsPlacement = 0;
  try {
    // The course service fills destination with the number of the course that received the change,
    // which is why the report uses it and not ACours.
    service->ModifierPlace(ACours, destination, horsPlacement, nonPlace, TypeEtatCours::EnEchec, cDomaineComplet,
                           true, true, false, false, cDomaineComplet, cDomaineVide, false);
  } catch (const Exception&) {
    // a refused unplacing leaves the course to the next test
  }
  // destination starts at 0, so a refusal that leaves it untouched is filtered out by the
  // existence test, and the report lists only courses present in the table.
  if (!AOptions || !base->XiCours()->ArticleExiste(destination)) return;
  // The report is optional: if none is registered under this name, or it is of another type, the
  // cast gives null and the move is simply not listed.
  if (auto* rapport = dynamic_cast<TRapportVerificationListeNumeros*>(
          AOptions->GetRapport(cNomRapportChevauchementCours).get()))
    rapport->Ajouter(destination);
}

// Prepares the list that DeplacerCoursVerification fills. Both functions must use the same name
// constant, or the lookup there finds nothing. Reports already in ARapports are dropped.
void CreerRapportsChevauchementCours(TBaseXiKS& ABase, TRapportsVerification& ARapports) {
  ARapports.clear();
  ARapports.push_back(Nouveau<TRapportVerificationListeNumeros>(cNomRapportChevauchementCours, ABase.XiCours()));
}

// ---------------------------------------------------------------------------
// The checks of a course

namespace verifications_cours {

// A course needs a typology that is not 0 and that exists in the typology table. The repair
// assigns the default typology through the service over the full week domain, and falls back on
// the inherited repair when there is no service.
class TVerificateurTypologieCours : public TVerificationArticleKS {
  KS_CLASSE(TVerificateurTypologieCours, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    const uint32_t typologie = CoursVerif(*this, ANumero).NumeroTypologie;
    if (typologie != 0 && BaseXiKS()->XiTypologieCours()->ArticleExiste(typologie)) return {};
    return GenerationErreurStandard(VerificationsCours_RS_TypologieIncorrecte(), ANumero);
  }
  Ptr<IErreur> Corriger(uint32_t ANumero, IOptionsVerification* AOptions) override {
    const Ptr<IServiceCours> service = Service<IServiceCours>();
    if (!service) return TVerificationArticleKS::Corriger(ANumero, AOptions);
    AOptions->SetArret(false);
    const uint32_t cours[] = {ANumero};
    TCardinalDynArray destinations;
    // The service works on arrays, hence the array of one course. The option asks it to carry on
    // after an error, and the destinations it returns are not used.
    service->ModifierTypologieTableau(cours, BaseXiKS()->XiTypologieCours()->NumeroTypologieParDefaut(),
                                      cDomaineComplet, destinations, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    return {};
  }
};

// Reports a state byte beyond the last accepted value, NonPlacable, and rebuilds the state from
// the place of the course.
class TVerificateurEtatCours : public TVerificationArticleKSCorrectionModification {
  KS_CLASSE(TVerificateurEtatCours, TVerificationArticleKSCorrectionModification)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    // Compared as a number because a stored byte can hold a value that matches no enumerator. The
    // test relies on NonPlacable being the highest value of the enumeration: a state added after
    // it would be reported as an error.
    if (uint8_t(CoursVerif(*this, ANumero).Etat) <= uint8_t(TypeEtatCours::NonPlacable)) return {};
    return GenerationErreurStandard(VerificationsCours_RS_EtatIncorrect(), ANumero);
  }
  void CorrigerArticle(void* ARecord) override {
    auto& cours = *static_cast<TypeCours*>(ARecord);
    // The place decides: a course at the "not placed" value becomes APoser, and any other place
    // gives Pose.
    cours.Etat = cours.Place == NonPlaceVerifCours(*BaseXiKS()) ? TypeEtatCours::APoser : TypeEtatCours::Pose;
  }
};

// Detects and removes bits lying outside the full week domain in the two domains of a course. As
// an illustration, if the full domain were binary 0111, a stored 1010 would intersect to 0010,
// differ from the original and be reported; the repair stores 0010, which the test then accepts.
class TVerificateurDomainesCours : public TVerificationArticleKSCorrectionModification {
  KS_CLASSE(TVerificateurDomainesCours, TVerificationArticleKSCorrectionModification)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    const TypeCours& cours = CoursVerif(*this, ANumero);
    // The raw values: the comparison of week sets ignores the bits the check looks for.
    if (cours.DomaineCours.Valeur() == (cours.DomaineCours * cDomaineComplet).Valeur() &&
        cours.DomainePotentiel.Valeur() == (cours.DomainePotentiel * cDomaineComplet).Valeur())
      return {};
    return GenerationErreurStandard(VerificationsCours_RS_DomainesIncorrects(), ANumero);
  }
  void CorrigerArticle(void* ARecord) override {
    auto& cours = *static_cast<TypeCours*>(ARecord);
    cours.DomaineCours = cours.DomaineCours * cDomaineComplet;
    cours.DomainePotentiel = cours.DomainePotentiel * cDomaineComplet;
  }
};

// A son must carry the same RespecterPauses as its father. The father is the reference: the repair
// changes the son and leaves the father alone.
class TVerificateurRespecterPausesCours : public TVerificationArticleKS {
  KS_CLASSE(TVerificateurRespecterPausesCours, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    const TypeCours& cours = CoursVerif(*this, ANumero);
    if (cours.ParenteCours != TypeParenteCours::CoursFils) return {};
    const uint32_t pere = BaseXiKS()->Requetes().Cours->GetCoursPere(ANumero);
    // Both sides are converted to bool so that two different nonzero values count as equal: 1 and
    // 255 agree, 0 and 1 do not. A son for which no father is found is not reported here.
    if (pere == 0 || bool(BaseXiKS()->XiCours()->Lire(pere).RespecterPauses) == bool(cours.RespecterPauses))
      return {};
    return GenerationErreurStandard(VerificationsCours_RS_RespecterPausesDuPere(), ANumero);
  }
  // Expects a course that Tester has just reported, since the father number is used without a new
  // test against 0. Works on a copy of the record and writes it back to the table, without using
  // the course service.
  Ptr<IErreur> Corriger(uint32_t ANumero, IOptionsVerification* AOptions) override {
    AOptions->SetArret(false);
    TXiCours& table = *BaseXiKS()->XiCours();
    const uint32_t pere = BaseXiKS()->Requetes().Cours->GetCoursPere(ANumero);
    TypeCours cours = table.Lire(ANumero);
    cours.RespecterPauses = table.Lire(pere).RespecterPauses;
    table.ModifierArticle(ANumero, cours);
    return {};
  }
};

// Compactabilite must be empty on a simple course, meaning one that is neither father nor son. The
// repair resets it to its default value.
class TVerificateurCompactabilite : public TVerificationArticleKSCorrectionModification {
  KS_CLASSE(TVerificateurCompactabilite, TVerificationArticleKSCorrectionModification)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    const TypeCours& cours = CoursVerif(*this, ANumero);
    if (cours.ParenteCours != TypeParenteCours::CoursSimple || cours.Compactabilite.EstVide()) return {};
    return GenerationErreurStandard(VerificationsCours_RS_CompactabiliteNonVide(), ANumero);
  }
  void CorrigerArticle(void* ARecord) override { static_cast<TypeCours*>(ARecord)->Compactabilite = {}; }
};

// Asks the evaluation for the domain in which the course, at its current place and duration,
// overlaps something; an empty domain means no error. Without an evaluation the test reports
// nothing, so its silence does not prove that there is no overlap.
class TVerificateurChevauchementMethode1 : public TVerificationCoursAvecEvaluation {
  KS_CLASSE(TVerificateurChevauchementMethode1, TVerificationCoursAvecEvaluation)
 public:
  using TVerificationCoursAvecEvaluation::TVerificationCoursAvecEvaluation;
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    const TypeCours& cours = CoursVerif(*this, ANumero);
    IEvaluationVerification* evaluation = Evaluation();
    if (!evaluation || !CoursEstPlaceVerification(cours)) return {};
    if (evaluation->GetDomaineDeSuperposition(*BaseXiKS(), ANumero, cours.Duree, cours.Place).EstVide()) return {};
    return GenerationErreurStandard(Format(VerificationsCours_RS_Superposition(), ANumero), ANumero);
  }
  Ptr<IErreur> Corriger(uint32_t ANumero, IOptionsVerification* AOptions) override {
    // The service is tested here because DeplacerCoursVerification returns silently without one,
    // and the inherited repair would then never be reached.
    if (!Service<IServiceCours>()) return TVerificationArticleKS::Corriger(ANumero, AOptions);
    DeplacerCoursVerification(*this, ANumero, AOptions);
    return {};
  }
};

class TVerificateurDureeNulle : public TVerificationArticleKSCorrectionModification {
  KS_CLASSE(TVerificateurDureeNulle, TVerificationArticleKSCorrectionModification)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    if (CoursVerif(*this, ANumero).Duree != 0) return {};
    return GenerationErreurStandard(VerificationsCours_RS_DureeNulle(), ANumero);
  }
  // 1 is the smallest duration the test accepts.
  void CorrigerArticle(void* ARecord) override { static_cast<TypeCours*>(ARecord)->Duree = 1; }
};

// Reports a son as soon as the evaluation returns 0 against one of its brothers, with all the
// compactability kinds in the mask. A son without brothers passes, as does every course when there
// is no evaluation. The repair asks the service to compact the course.
class TVerificateurCompactage : public TVerificationCoursAvecEvaluation {
  KS_CLASSE(TVerificateurCompactage, TVerificationCoursAvecEvaluation)
 public:
  using TVerificationCoursAvecEvaluation::TVerificationCoursAvecEvaluation;
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    IEvaluationVerification* evaluation = Evaluation();
    if (!evaluation || CoursVerif(*this, ANumero).ParenteCours != TypeParenteCours::CoursFils) return {};
    for (uint32_t frere : BaseXiKS()->Requetes().Cours->ListeCoursFreres(ANumero))
      if (evaluation->CompactabiliteEntreCours(*BaseXiKS(), ANumero, frere, cMasqueCompactabiliteToutes) == 0)
        return GenerationErreurStandard(Format(VerificationsCours_RS_ARecompacter(), ANumero), ANumero);
    return {};
  }
  Ptr<IErreur> Corriger(uint32_t ANumero, IOptionsVerification* AOptions) override {
    const Ptr<IServiceCours> service = Service<IServiceCours>();
    if (!service) return TVerificationArticleKS::Corriger(ANumero, AOptions);
    const uint32_t cours[] = {ANumero};
    TCardinalDynArray destinations;
    try {
      service->CompacterTableau(cours, destinations, TypeOptionOperationTableau::OOT_ContinuerSiErreurRetourSucces);
    } catch (const Exception&) {
      // a refused compaction leaves the course to the next test
    }
    return {};
  }
};

// A course needs a subject that is not 0 and that exists. The repair assigns a placeholder
// subject, created on first need and then found again by its label and code. For example, if the
// first faulty course leads to the creation of subject 57, the next one finds 57 and creates
// nothing.
class TVerificateurMatiereDeCours : public TVerificationArticleKS {
  KS_CLASSE(TVerificateurMatiereDeCours, TVerificationArticleKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    const uint32_t matiere = CoursVerif(*this, ANumero).NumeroMatiere;
    if (matiere != 0 && BaseXiKS()->XiMatiere()->ArticleExiste(matiere)) return {};
    return GenerationErreurStandard(Format(VerificationsCours_RS_MatiereInvalide(), ANumero), ANumero);
  }
  Ptr<IErreur> Corriger(uint32_t ANumero, IOptionsVerification* AOptions) override {
    const Ptr<IServiceCours> service = Service<IServiceCours>();
    if (!service) return TVerificationArticleKS::Corriger(ANumero, AOptions);
    uint32_t bidon = BaseXiKS()->XiMatiere()->NumeroParLibelleEtCode(cMatiereBidon, cMatiereBidon);
    if (bidon == 0) {
      // Without a subject service, bidon stays 0, the same result as a failed creation.
      if (const Ptr<IServiceMatiere> matieres = Service<IServiceMatiere>()) {
        try {
          matieres->Creer(cMatiereBidon, cMatiereBidon, CouleurGrise, bidon);
        } catch (const Exception&) {
          bidon = 0;  // no placeholder: the service of courses refuses subject 0
        }
      }
    }
    // The call requires a diagnostic, which is cleared before use; neither it nor the destinations
    // are read afterwards.
    TypeParametresDiagnostic diagnostic;
    diagnostic.Clear();
    const uint32_t cours[] = {ANumero};
    TCardinalDynArray destinations;
    service->ModifierMatiereTableau(cours, bidon, cDomaineComplet, diagnostic, destinations,
                                    TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    return {};
  }
};

}  // namespace verifications_cours

// Hands ownership of every check to the verifier. The overlap and compaction checks also receive
// the base verifier, which they keep as a plain pointer; if it is null or of another type, these
// two stay registered but report nothing. A new check must be added here to take part in the
// verification.
void AjouterVerificationsCours(TVerificateurTableKS& AVerificateur) {
  using namespace verifications_cours;
  const TVerificateurBase* base = AVerificateur.VerificateurBase();
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurTypologieCours>());
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurEtatCours>());
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurDomainesCours>());
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurRespecterPausesCours>());
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurCompactabilite>());
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurChevauchementMethode1>(base));
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurDureeNulle>());
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurCompactage>(base));
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurMatiereDeCours>());
}

}  // namespace ks
