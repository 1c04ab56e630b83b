// The checks of the courses and of the course-resource links: what each
// finds, what each corrects (in the rows, or through the business services,
// faked here with their calls recorded), the unplacing correction and its
// report, and the checks that read the placement evaluation (faked).
#include "model/verification/VerificationsCours.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <map>
#include <set>
#include <vector>

#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/testing/BaseRequetesTest.h"
#include "model/testing/ServiceCoursEssai.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/testing/ServiceKS_Matiere_Refus.h"
#include "model/verification/EvaluationVerification.h"
#include "model/verification/VerificateurBaseKS.h"

namespace ks {
namespace verifications_cours_test {

// The evaluation: overlaps by course, compactable pairs, tied resources by resource.
class TEvaluationCoursEssai : public IEvaluationVerification {
 public:
  // Keyed by course alone: the duration and place passed in are logged but do not change the
  // answer. A course absent from the map gets the empty week set, which means no overlap.
  std::map<uint32_t, TypeDomaine> Superpositions;
  // The pairs are ordered. Inserting (a, b) makes the evaluation answer for a against b, while b
  // against a still counts as not compactable.
  std::set<std::pair<uint32_t, uint32_t>> Compactables;
  std::map<uint32_t, TypeCardinalArrayOfTIntervalDynArray> Liees;
  // Holds one line per question asked, in order, so a test can check both what was asked and that
  // nothing was asked. It grows over the whole test unless the test clears it.
  QStringList Appels;
  TypeDomaine GetDomaineDeSuperposition(TBaseXiKS&, uint32_t ACours, int32_t ADuree, int32_t APlace) override {
    Appels << QStringLiteral("superposition %1 %2@%3").arg(ACours).arg(ADuree).arg(APlace);
    const auto it = Superpositions.find(ACours);
    return it == Superpositions.end() ? cDomaineVide : it->second;
  }
  uint32_t CompactabiliteEntreCours(TBaseXiKS&, uint32_t ACours1, uint32_t ACours2, uint32_t AMasque) override {
    // The mask is written in base 16, so a mask of 65535 reads "ffff" in the trace that the tests
    // compare.
    Appels << QStringLiteral("compactabilite %1 %2 %3").arg(ACours1).arg(ACours2).arg(AMasque, 0, 16);
    // The answer is inverted from what the name suggests: 0 means the two courses can be
    // compacted, and any other value (here 1) that they cannot.
    return Compactables.contains({ACours1, ACours2}) ? 0 : 1;
  }
  TypeCardinalArrayOfTIntervalDynArray RessourcesLieesParIntervalles(
      TBaseXiKS&, uint32_t ARessource, int32_t AMode, std::span<const TypeIntervalDateTime> AIntervalles) override {
    Appels << QStringLiteral("liees %1 mode %2 %3 intervalles").arg(ARessource).arg(AMode).arg(AIntervalles.size());
    const auto it = Liees.find(ARessource);
    return it == Liees.end() ? TypeCardinalArrayOfTIntervalDynArray{} : it->second;
  }
};

// The course service: ModifierPlace (which unplaces the course, and answers
// Destination when set) and CompacterTableau recorded with their arguments,
// the typology, subject and father-link changes too; Refuser makes
// ModifierPlace and CompacterTableau raise. Any other operation raises.
class TServiceCoursVerifEssai : public TServiceCoursRefusantEssai {
  KS_CLASSE(TServiceCoursVerifEssai, TServiceCoursRefusantEssai)
  KS_INTERFACES(IServiceCours)
 public:
  explicit TServiceCoursVerifEssai(TBaseXiKS& ABase) : FBase(ABase) {}
  // The fields must stay in the order of the braced list in ModifierPlace. Several neighbours are
  // bools, so swapping two of them would still compile and would record the arguments under the
  // wrong names.
  struct TAppelModifierPlace {
    uint32_t Cours;
    int32_t Place;
    TypeEtatCours Etat;
    TypeDomaine Domaine;
    bool ForcerSurBleu, ForcerSurRouge, PlacementSurJourFerie, Verrouillage;
    TypeDomaine DomaineTraitement, DomaineSelfGenantFixe;
    bool SupprimerHorsFraction;
  };
  std::vector<TAppelModifierPlace> ModifierPlaceAppels;
  std::vector<TCardinalDynArray> Compactages;
  bool Refuser = false;
  QStringList Appels;
  // With 0 the fake answers the course it was given. Another value simulates a service that moved
  // the placement to a different course, and that number is the one the report must then receive.
  uint32_t Destination = 0;
  TypeParametresDiagnostic Diagnostic;
  void ModifierPlace(uint32_t ANumeroCours, uint32_t& ANumeroCoursDest, uint32_t& ANumeroCoursHorsPlacement,
                     int32_t APlace, TypeEtatCours AEtat, const TypeDomaine& ADomaine, bool AForcerSurBleu,
                     bool AForcerSurRouge, bool APlacementSurJourFerie, bool ALeVerrouillageEstActif,
                     const TypeDomaine& ADomaineTraitement, const TypeDomaine& ADomaineSelfGenantFixe,
                     bool ASupprimerCoursHorsFraction) override {
    // Both output numbers are set before the possible refusal below, so a caller that swallows the
    // exception still holds a course number. UnDeplacementRefuseEstAvale depends on this order: it
    // expects the course in the report although the call raised.
    ANumeroCoursDest = Destination ? Destination : ANumeroCours;
    ANumeroCoursHorsPlacement = 0;
    // Recorded before the refusal, so a refused call counts among the calls too.
    ModifierPlaceAppels.push_back({ANumeroCours, APlace, AEtat, ADomaine, AForcerSurBleu, AForcerSurRouge,
                                   APlacementSurJourFerie, ALeVerrouillageEstActif, ADomaineTraitement,
                                   ADomaineSelfGenantFixe, ASupprimerCoursHorsFraction});
    if (Refuser) throw Exception(QStringLiteral("refusé"));
    // The row is really changed, not just recorded. Once its state is EnEchec the course is no
    // longer placed, so the next test of the same row passes and the correction is not asked
    // again. The change goes to the course received, even when Destination names another one.
    TypeCours c = FBase.XiCours()->Lire(ANumeroCours);
    c.Etat = AEtat;
    c.Place = APlace;
    FBase.XiCours()->ModifierArticle(ANumeroCours, c);
  }
  Ptr<IResultat> CompacterTableau(std::span<const uint32_t> ATableauCours, TCardinalDynArray& ATableauCoursDest,
                                  TypeOptionOperationTableau) override {
    // The course list is kept before the refusal, which lets a test read what was asked of a
    // compaction that raised.
    Compactages.emplace_back(ATableauCours.begin(), ATableauCours.end());
    ATableauCoursDest.clear();
    if (Refuser) throw Exception(QStringLiteral("refusé"));
    return {};
  }
  Ptr<IResultat> ModifierTypologieTableau(std::span<const uint32_t> ATableauCours, uint32_t ANumeroTypologie,
                                          const TypeDomaine& ADomaineTraitement, TCardinalDynArray&,
                                          TypeOptionOperationTableau AOption) override {
    Appels << QStringLiteral("typologie %1 -> %2 sur %3 option %4")
                  .arg(ATableauCours[0])
                  .arg(ANumeroTypologie)
                  .arg(ADomaineTraitement.NombreSemaines())
                  .arg(int(AOption));
    // Every course of the span is changed, while the trace line above names the first one and no
    // other.
    for (uint32_t n : ATableauCours) {
      TypeCours c = FBase.XiCours()->Lire(n);
      c.NumeroTypologie = ANumeroTypologie;
      FBase.XiCours()->ModifierArticle(n, c);
    }
    return {};
  }
  Ptr<IResultat> ModifierMatiereTableau(std::span<const uint32_t> ATableauCours, uint32_t ANumeroMatiere,
                                        const TypeDomaine& ADomaineTraitement,
                                        const TypeParametresDiagnostic& AParametresDiagnostic, TCardinalDynArray&,
                                        TypeOptionOperationTableau AOption) override {
    Appels << QStringLiteral("matiere %1 -> %2 sur %3 option %4")
                  .arg(ATableauCours[0])
                  .arg(ANumeroMatiere)
                  .arg(ADomaineTraitement.NombreSemaines())
                  .arg(int(AOption));
    Diagnostic = AParametresDiagnostic;
    // Subject 0 is refused after the call has been logged. A test can therefore see both that the
    // check passed 0 and that the exception travelled on to the engine.
    if (ANumeroMatiere == 0) throw Exception(QStringLiteral("matière 0 refusée"));
    TypeCours c = FBase.XiCours()->Lire(ATableauCours[0]);
    c.NumeroMatiere = ANumeroMatiere;
    FBase.XiCours()->ModifierArticle(ATableauCours[0], c);
    return {};
  }
  void MAJRelationsCoursPourPere(uint32_t ANumeroCoursPere) override {
    // Records the father and touches no link, so a test that goes through here proves the request,
    // not the resulting weeks of the father.
    Appels << QStringLiteral("pere %1").arg(ANumeroCoursPere);
  }

 private:
  TBaseXiKS& FBase;
};

// The subject service: Creer makes the row (or raises when Refuser); the rest is unused.
class TServiceMatiereVerifEssai : public TObjetInterfacable, public TRefusEssai<IServiceMatiere> {
  KS_CLASSE(TServiceMatiereVerifEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceMatiere)
 public:
  explicit TServiceMatiereVerifEssai(TBaseXiKS& ABase) : TObjetInterfacable(true), FBase(ABase) {}
  QStringList Appels;
  bool Refuser = false;
  void Creer(const QString& ACode, const QString& ALibelle, const TColor& ACouleur, uint32_t& ANumeroCree) override {
    Appels << QStringLiteral("creer %1 %2 %3").arg(ACode, ALibelle).arg(ACouleur, 0, 16);
    // Raises before ANumeroCree is written, so the caller keeps whatever number it had. The test
    // of the refused placeholder expects that number to be 0 when it reaches the course service.
    if (Refuser) throw Exception(QStringLiteral("refusé"));
    ANumeroCree = test::TBaseKSTest::CreerDepuisDefauts(FBase.XiMatiere(), [&](TypeMatiere& m) {
      m.CodeMatiere = ACode;
      m.Libelle = ALibelle;
      m.CouleurMatiere = ACouleur;
    });
  }

 private:
  TBaseXiKS& FBase;
};

// Joins a real test base to faked services and a faked evaluation. GoogleTest builds a new fixture
// for each test, so rows, recorded calls and the Refuser switches never carry over from one test
// to the next.
class VerificationsCoursKS : public ::testing::Test {
 protected:
  VerificationsCoursKS() {
    Verificateur = NouveauDetenu<TVerificateurBaseKS>(&*B, false, uint8_t(0));
    // The verifier receives a plain pointer to a member of the fixture. Evaluation is declared
    // before Verificateur, hence destroyed after it, and so outlives its user.
    Verificateur->SetEvaluation(&Evaluation);
    Cours = Nouveau<TServiceCoursVerifEssai>(*B);
    Matieres = Nouveau<TServiceMatiereVerifEssai>(*B);
    // The implementation is handed over as the interface that the IID names, not as the concrete
    // class, so the proxy works through IServiceCours.
    Enregistrer(IServiceCours::IID, static_cast<IServiceCours*>(Cours.get()));
    Enregistrer(IServiceMatiere::IID, static_cast<IServiceMatiere*>(Matieres.get()));
    // Read from the time grid of the base rather than written as a constant, because the place
    // expected for an unplaced course depends on that grid.
    NonPlace = B->ParametresTemps()->GetNonPlace();
  }
  // Proxies is declared after B and is therefore destroyed first. Clearing the pointer here,
  // before any member goes, keeps the base from holding the address of a dead list during its own
  // destruction.
  ~VerificationsCoursKS() override { B->SetListeProxies(nullptr); }

  // Wraps a service in a local proxy under its IID and gives the list to the base. The second call
  // sets the same list address again, so the order in which services are registered does not
  // matter.
  void Enregistrer(const TGUID& AIID, IInterface* AService) {
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(AIID);
    proxy->SetImplementation(AService);
    Proxies.AjouterProxy(proxy.get());
    B->SetListeProxies(&Proxies);
  }
  // One run of the table's checks; the text, empty when nothing was found.
  QString Verifier(const char* ATable, uint8_t AOptions, TRapportsVerification ARapports = {}) {
    // The short table name completes the class name: "Cours" gives "TVerificateurCours", which
    // must match a verifier known to the base verifier.
    const QString nom = QStringLiteral("TVerificateur") + QString::fromLatin1(ATable);
    // The automatic option is added to every run, so callers pass 0 to report and
    // cOptionVerifCorriger to correct. The report list is moved into the options, but its elements
    // are shared with the caller's copy, which is how a test reads afterwards what a correction
    // added.
    const Ptr<IErreur> e = Verificateur->VerificateurNomme(nom)->VerifierSpecifiques(
        CreerOptionsVerification(AOptions | cOptionVerifAutomatique, std::move(ARapports)).get(), {});
    // A null error means that no check found anything. It becomes an empty text, which is why a
    // clean run is compared with QString() throughout.
    return e ? e->GetMessage() : QString();
  }
  const TypeCours& Lire(uint32_t ACours) const { return B->XiCours()->Lire(ACours); }
  // A sound course of 1 place, then AModifier's values written as a damaged file would hold them.
  template <class F>
  uint32_t CoursBrut(F&& AModifier) {
    const uint32_t n = B.Cours([](TypeCours& c) { c.Duree = 1; });
    // A copy, so AModifier cannot touch the stored row. The bad values enter the table through
    // MettreAJour once the course has been created with valid ones.
    TypeCours brut = Lire(n);
    AModifier(brut);
    B->XiCours()->MettreAJour(n, brut);
    return n;
  }
  const TypeRelationCours& Lien(uint32_t ALien) const { return B->XiRelationCours()->Lire(ALien); }

  test::TBaseRequetesTest B;
  TEvaluationCoursEssai Evaluation;
  Detenu<TVerificateurBaseKS> Verificateur;
  TListeProxiesServicesInvocables Proxies;
  Ptr<TServiceCoursVerifEssai> Cours;
  Ptr<TServiceMatiereVerifEssai> Matieres;
  int32_t NonPlace = 0;
};

// ---------------------------------------------------------------------------
// The checks of a course

TEST_F(VerificationsCoursKS, LesVerificationsDansLOrdre) {
  // The lists are compared whole and in order, so adding, removing or moving a check makes this
  // test fail until the table here follows. The order matters because an earlier correction can
  // change what a later check sees, as with the two order number checks.
  const std::map<QString, QStringList> attendu{
      {"TVerificateurCours",
       {"TVerificateurTypologieCours", "TVerificateurEtatCours", "TVerificateurDomainesCours",
        "TVerificateurRespecterPausesCours", "TVerificateurCompactabilite", "TVerificateurChevauchementMethode1",
        "TVerificateurDureeNulle", "TVerificateurCompactage", "TVerificateurMatiereDeCours"}},
      {"TVerificateurRelationCours",
       {"TVerificateurChevauchementMethode2", "TVerificateurPicGroupeDeSalle",
        "TVerificateurClasseEtSesPartiesDansMemeCours", "TVerificateurGroupeEtComposantesDuCours",
        "TVerificateurRelationCoursPere", "TVerificateurNumeroOrdre", "TVerificateurNumeroOrdreEtRemplissageDomaine"}},
  };
  for (const auto& [table, noms] : attendu) {
    TVerificateurTableKS* v = Verificateur->VerificateurNomme(table);
    QStringList trouves;
    for (int32_t i = 0; i < v->NombreVerificationsArticles(); ++i) trouves << v->VerificationArticle(i)->ClassName();
    EXPECT_EQ(trouves, noms);
    // Confirms that a check reaches the base under test, the one from which it will read rows and
    // take services.
    EXPECT_EQ(v->VerificationArticle(0)->BaseXi(), &*B);
  }
}

// The corrections made on a copy of the row, and what passes.
TEST_F(VerificationsCoursKS, LesCorrectionsDeLaLigne) {
  // Each case gives a row, the message expected and the values left after correction. In the week
  // masks bit n is week n: 0x6 holds weeks 1 and 2, and 0x1 | (1ull << 53) | 0x4 holds weeks 0, 2
  // and 53, of which the correction keeps week 2, that is 0x4.
  const struct {
    const char* Cas;
    // Kept as a plain byte so that a case can hold 7 or 9, values outside the valid states.
    uint8_t Etat;
    bool NonPlace;
    uint64_t Domaine;  // DomaineCours and DomainePotentiel
    TypeParenteCours Parente;
    bool Compactabilite;
    int32_t Duree;
    const char* Message;  // empty: passes
    uint8_t EtatFinal;
    uint64_t DomaineFinal;
    int32_t DureeFinale;
  } cas[] = {
      {"sain", 4, true, 0x6, TypeParenteCours::CoursSimple, false, 2, "", 4, 0x6, 2},
      {"etat hors plage non place", 7, true, 0x6, TypeParenteCours::CoursSimple, false, 2, "Etat du cours incorrect",
       uint8_t(TypeEtatCours::APoser), 0x6, 2},
      {"etat hors plage placé", 9, false, 0x6, TypeParenteCours::CoursSimple, false, 2, "Etat du cours incorrect",
       uint8_t(TypeEtatCours::Pose), 0x6, 2},
      {"semaine 0 et 53", 4, true, 0x1 | (1ull << 53) | 0x4, TypeParenteCours::CoursSimple, false, 2,
       "Domaines du cours incorrects", 4, 0x4, 2},
      {"compactabilite simple", 4, true, 0x6, TypeParenteCours::CoursSimple, true, 2,
       "Cours Simple avec Compactabilité Non Vide", 4, 0x6, 2},
      {"compactabilite fils", 4, true, 0x6, TypeParenteCours::CoursFils, true, 2, "", 4, 0x6, 2},
      {"duree nulle", 4, true, 0x6, TypeParenteCours::CoursSimple, false, 0, "Une duree ne peut pas être égale à zéro",
       4, 0x6, 1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    const uint32_t n = B.Cours([&](TypeCours& r) {
      r.ParenteCours = c.Parente;
      // The place decides how a bad state is mended: state 7 at the non-place becomes APoser,
      // while state 9 at place 12 becomes Pose.
      r.Place = c.NonPlace ? NonPlace : 12;
      r.Duree = c.Duree;
      if (c.Compactabilite) r.Compactabilite.Inclure(TypeGenreCompactabilite::NonCompactable);
    });
    // Out-of-range values are written raw, as a damaged file would hold them.
    TypeCours brut = Lire(n);
    brut.Etat = TypeEtatCours(c.Etat);
    brut.DomaineCours.FValeur = int64_t(c.Domaine);
    brut.DomainePotentiel.FValeur = int64_t(c.Domaine);
    B->XiCours()->MettreAJour(n, brut);
    // The report run comes first because the correcting run would remove the problem. A last run
    // without correction, further down, shows that the mended row passes all the checks of the
    // table, not just the one that failed.
    const QString sansCorrection = Verifier("Cours", 0);
    EXPECT_EQ(sansCorrection.contains(QString::fromUtf8(c.Message)) && *c.Message, bool(*c.Message))
        << sansCorrection.toStdString();
    EXPECT_EQ(sansCorrection.isEmpty(), !*c.Message) << sansCorrection.toStdString();
    const QString rapport = Verifier("Cours", cOptionVerifCorriger);
    if (*c.Message) EXPECT_TRUE(rapport.contains("Modification article effectuée")) << rapport.toStdString();
    EXPECT_EQ(uint8_t(Lire(n).Etat), c.EtatFinal);
    EXPECT_EQ(Lire(n).DomaineCours.Valeur(), c.DomaineFinal);
    EXPECT_EQ(Lire(n).DomainePotentiel.Valeur(), c.DomaineFinal);
    EXPECT_EQ(Lire(n).Duree, c.DureeFinale);
    // A simple course must end with an empty compactability whatever it started with. The child of
    // the "compactabilite fils" case keeps its own, which proves that the correction looks at the
    // kinship.
    EXPECT_EQ(Lire(n).Compactabilite.EstVide(), c.Parente == TypeParenteCours::CoursSimple || !c.Compactabilite);
    EXPECT_EQ(Verifier("Cours", 0), QString());
    // The run covers the whole table, so a row left behind would be checked again with the next
    // case and blur its result.
    B->XiCours()->SupprimerArticle(n);
  }
}

// The typology and the subject are mended through the course service; the
// placeholder subject is made once.
TEST_F(VerificationsCoursKS, TypologieEtMatiereParLesServices) {
  const uint32_t sansTypologie = CoursBrut([](TypeCours& c) { c.NumeroTypologie = 0; });
  const uint32_t sansMatiere1 = CoursBrut([](TypeCours& c) { c.NumeroMatiere = 0; });
  // A second invalid subject, this time a number other than 0. Two courses in need of a subject
  // are required to show that the placeholder is made once and then shared.
  const uint32_t sansMatiere2 = CoursBrut([](TypeCours& c) { c.NumeroMatiere = 999; });

  const QString rapport = Verifier("Cours", 0);
  EXPECT_TRUE(rapport.contains(QStringLiteral("TVerificateurTypologieCours>TXiCours>%1> NumeroTypologie incorrect")
                                   .arg(sansTypologie)))
      << rapport.toStdString();
  EXPECT_TRUE(rapport.contains(QStringLiteral("Le cours n°%1 n'a pas de matière valide.").arg(sansMatiere1)));
  EXPECT_TRUE(Cours->Appels.isEmpty()) << "no correction asked";

  Verifier("Cours", cOptionVerifCorriger);
  const uint32_t typologie = B->XiTypologieCours()->NumeroTypologieParDefaut();
  ASSERT_NE(typologie, 0u);
  // Looked up after the correcting run, since it is that run which creates the subject. The label
  // and the code are the same text.
  const uint32_t bidon = B->XiMatiere()->NumeroParLibelleEtCode(cMatiereBidon, cMatiereBidon);
  ASSERT_NE(bidon, 0u);
  // One creation for two courses without a valid subject: the second correction reuses the first
  // placeholder. The colour is logged in base 16, hence 808080 for the grey.
  EXPECT_EQ(Matieres->Appels, QStringList{"creer MatièreBidon MatièreBidon 808080"});
  // The courses are corrected in the order of their creation, and each call covers 52 weeks, the
  // whole set. A course is sent to the service for its own fault and no other, so the one without
  // typology has no subject line.
  EXPECT_EQ(Cours->Appels, (QStringList{QStringLiteral("typologie %1 -> %2 sur 52 option 1").arg(sansTypologie).arg(typologie),
                                        QStringLiteral("matiere %1 -> %2 sur 52 option 1").arg(sansMatiere1).arg(bidon),
                                        QStringLiteral("matiere %1 -> %2 sur 52 option 1").arg(sansMatiere2).arg(bidon)}));
  TypeParametresDiagnostic defaut;
  defaut.Clear();
  EXPECT_EQ(Cours->Diagnostic.FSymptomesAcceptes, defaut.FSymptomesAcceptes);
  EXPECT_EQ(Lire(sansTypologie).NumeroTypologie, typologie);
  EXPECT_EQ(Lire(sansMatiere2).NumeroMatiere, bidon);
  // Asking for correction again and finding nothing shows that the repairs hold.
  EXPECT_EQ(Verifier("Cours", cOptionVerifCorriger), QString());
}

// A placeholder the subject service refuses: the course service gets subject
// 0, and its refusal reaches the engine, which reports it.
TEST_F(VerificationsCoursKS, UnBidonRefuseLaisseLaMatiereZero) {
  Matieres->Refuser = true;
  const uint32_t n = CoursBrut([](TypeCours& c) { c.NumeroMatiere = 0; });
  const QString rapport = Verifier("Cours", cOptionVerifCorriger);
  EXPECT_TRUE(rapport.contains("matière 0 refusée")) << rapport.toStdString();
  // Exactly one call: the exception raised by the course service ends the corrections of this row,
  // so the engine does not try the subject again.
  EXPECT_EQ(Cours->Appels, QStringList{QStringLiteral("matiere %1 -> 0 sur 52 option 1").arg(n)});
  EXPECT_TRUE(B->XiCours()->ArticleExiste(n));
}

// Without the services, the service-driven checks only report.
TEST_F(VerificationsCoursKS, SansServiceRapportSeulement) {
  // Undoes what the fixture registered. The checks look for their services through this list, so
  // both become unreachable at once.
  B->SetListeProxies(nullptr);
  const uint32_t n = CoursBrut([](TypeCours& c) {
    c.NumeroTypologie = 0;
    c.NumeroMatiere = 0;
  });
  const QString rapport = Verifier("Cours", cOptionVerifCorriger);
  // One row fails two checks and gives one message for each: "incorrect" for the typology and
  // "matière valide" for the subject, hence a sum of 2 even though correction was asked.
  EXPECT_EQ(rapport.count("incorrect") + rapport.count("matière valide"), 2) << rapport.toStdString();
  EXPECT_EQ(Lire(n).NumeroTypologie, 0u);
}

TEST_F(VerificationsCoursKS, RespecterPausesDuPere) {
  const uint32_t pere = B.Cours([](TypeCours& c) {
    c.ParenteCours = TypeParenteCours::CoursPere;
    c.Duree = 1;
    c.RespecterPauses = true;
  });
  // The children do not set RespecterPauses, unlike the father, so the linked one differs from him
  // and needs the correction.
  auto fils = [&] {
    return B.Cours([](TypeCours& c) {
      c.ParenteCours = TypeParenteCours::CoursFils;
      c.Duree = 1;
    });
  };
  const uint32_t avecPere = fils();
  const uint32_t orphelin = fils();
  B.Parente(pere, avecPere);
  const QString rapport = Verifier("Cours", cOptionVerifCorriger);
  EXPECT_TRUE(rapport.contains(QStringLiteral("TVerificateurRespecterPausesCours>TXiCours>%1> Problème avec du "
                                              "RespecterPauses différent du père")
                                   .arg(avecPere)))
      << rapport.toStdString();
  // A report line carries the row number between two ">" signs. Searching for the number with both
  // signs avoids a false match on a longer number or on other text.
  EXPECT_FALSE(rapport.contains(QStringLiteral(">%1>").arg(orphelin))) << "a child without a father passes";
  EXPECT_TRUE(bool(Lire(avecPere).RespecterPauses));
  EXPECT_FALSE(bool(Lire(orphelin).RespecterPauses));
}

// ---------------------------------------------------------------------------
// Overlaps, compaction and the unplacing correction

TEST_F(VerificationsCoursKS, SeulsLesCoursPlacesSontEvaluesASaPlace) {
  // The father carries Pose, a state that would count as placed, so this case isolates the kinship
  // rule. The last three cases isolate the excluded states on a simple course.
  const struct {
    TypeParenteCours Parente;
    uint8_t Etat;
    bool Teste;
  } cas[] = {
      {TypeParenteCours::CoursSimple, uint8_t(TypeEtatCours::Pose), true},
      {TypeParenteCours::CoursFils, uint8_t(TypeEtatCours::Impose), true},
      {TypeParenteCours::CoursSimple, uint8_t(TypeEtatCours::TjsPose), true},
      {TypeParenteCours::CoursPere, uint8_t(TypeEtatCours::Pose), false},
      {TypeParenteCours::CoursSimple, uint8_t(TypeEtatCours::EnEchec), false},
      {TypeParenteCours::CoursSimple, uint8_t(TypeEtatCours::APoser), false},
      {TypeParenteCours::CoursSimple, uint8_t(TypeEtatCours::NonPlacable), false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(int(c.Etat) + 10 * int(c.Parente));
    const uint32_t n = B.Cours([&](TypeCours& r) {
      r.ParenteCours = c.Parente;
      r.Etat = TypeEtatCours(c.Etat);
      r.Place = 8;
      r.Duree = 3;
    });
    // An overlap is prepared for every case, including those that must not be evaluated. A missing
    // report then comes from the placement rule and not from a lack of overlap.
    Evaluation.Superpositions[n] = test::SemainesRequetes({4});
    Evaluation.Appels.clear();
    const QString rapport = Verifier("Cours", 0);
    EXPECT_EQ(rapport.contains(QStringLiteral("Problème de superposition cours n° %1").arg(n)), c.Teste)
        << rapport.toStdString();
    // The whole trace is compared: one question for a placed course, giving its duration 3 and its
    // place 8 as "3@8", and none at all for the others.
    EXPECT_EQ(Evaluation.Appels.filter("superposition").join(','),
              c.Teste ? QStringLiteral("superposition %1 3@8").arg(n) : QString());
    B->XiCours()->SupprimerArticle(n);
  }
}

TEST_F(VerificationsCoursKS, LeCoursSuperposeEstDeplaceEtRapporte) {
  const uint32_t a = B.CoursPose(8, 2, test::SemainesDeA(1, 10));
  const uint32_t autre = B.CoursPose(20, 2, test::SemainesDeA(1, 10));
  Evaluation.Superpositions[a] = test::SemainesRequetes({3});
  Cours->Destination = autre;  // the service answers another course (a split)
  TRapportsVerification rapports;
  CreerRapportsChevauchementCours(*B, rapports);
  ASSERT_EQ(rapports.size(), 1u);
  EXPECT_EQ(rapports[0]->Nom(), "Rapport_ChevauchementCours");
  // The raw pointer stays valid because rapports keeps the report alive to the end of the test.
  auto* rapport = dynamic_cast<TRapportVerificationListeNumeros*>(rapports[0].get());
  ASSERT_TRUE(rapport);
  EXPECT_EQ(rapport->Xi(), B->XiCours());

  const QString texte = Verifier("Cours", cOptionVerifCorriger, rapports);
  EXPECT_TRUE(texte.contains(QStringLiteral("Problème de superposition cours n° %1").arg(a))) << texte.toStdString();
  // One call is enough: the fake wrote EnEchec in the row, so the engine's new test of course a
  // finds it unplaced and passes.
  ASSERT_EQ(Cours->ModifierPlaceAppels.size(), 1u);
  const auto& appel = Cours->ModifierPlaceAppels[0];
  EXPECT_EQ(appel.Cours, a);
  // The course leaves the grid over all the weeks: it goes to the non-place in state EnEchec, with
  // both forcing flags set so that blue or red periods do not hold it back, and with no locking.
  EXPECT_EQ(appel.Place, NonPlace);
  EXPECT_EQ(appel.Etat, TypeEtatCours::EnEchec);
  EXPECT_EQ(appel.Domaine, cDomaineComplet);
  EXPECT_TRUE(appel.ForcerSurBleu && appel.ForcerSurRouge);
  EXPECT_FALSE(appel.PlacementSurJourFerie || appel.Verrouillage || appel.SupprimerHorsFraction);
  EXPECT_EQ(appel.DomaineTraitement, cDomaineComplet);
  EXPECT_EQ(appel.DomaineSelfGenantFixe, cDomaineVide);
  EXPECT_EQ(Lire(a).Etat, TypeEtatCours::EnEchec);
  // The correction has already added autre, the course answered by the service. Adding it again
  // with 9999, which has no row, and then consolidating leaves autre once: duplicates and numbers
  // without a course are dropped.
  rapport->Ajouter(autre);
  rapport->Ajouter(9999);
  rapport->Consolider();
  EXPECT_EQ(rapport->Numeros(), TCardinalDynArray{autre});
  // Without the report in the options, nothing else changes.
  Evaluation.Superpositions[autre] = test::SemainesRequetes({3});
  Cours->Destination = 0;
  Verifier("Cours", cOptionVerifCorriger);
  // One call more than before, for autre. Course a is still in the overlap map but is EnEchec, so
  // it is not evaluated any more.
  EXPECT_EQ(Cours->ModifierPlaceAppels.size(), 2u);
}

// A refused unplacing is swallowed: the course is tested again, up to the engine's bound.
TEST_F(VerificationsCoursKS, UnDeplacementRefuseEstAvale) {
  const uint32_t a = B.CoursPose(8, 2, test::SemainesDeA(1, 10));
  Evaluation.Superpositions[a] = test::SemainesRequetes({3});
  Cours->Refuser = true;
  TRapportsVerification rapports;
  CreerRapportsChevauchementCours(*B, rapports);
  const QString texte = Verifier("Cours", cOptionVerifCorriger, rapports);
  EXPECT_FALSE(texte.contains("refusé")) << texte.toStdString();
  // The fake raises before writing the row, so the course stays placed and still overlaps after
  // each attempt. The engine then gives up with this message instead of looping.
  EXPECT_TRUE(texte.contains("Correction sans effet")) << texte.toStdString();
  EXPECT_TRUE(B->XiCours()->ArticleExiste(a));
  // The course exists: the service's answer is reported all the same.
  rapports[0]->Consolider();
  // However many attempts were made, the course appears once after consolidation.
  EXPECT_EQ(static_cast<TRapportVerificationListeNumeros*>(rapports[0].get())->Numeros(), TCardinalDynArray{a});
}

TEST_F(VerificationsCoursKS, SansEvaluationLesSuperpositionsPassent) {
  Verificateur->SetEvaluation(nullptr);
  const uint32_t a = B.CoursPose(8, 2, test::SemainesDeA(1, 10));
  // The overlap stays loaded in the fake although the verifier no longer knows it. The empty trace
  // below then proves that the check passed without asking.
  Evaluation.Superpositions[a] = test::SemainesRequetes({3});
  EXPECT_EQ(Verifier("Cours", cOptionVerifCorriger), QString());
  EXPECT_TRUE(Evaluation.Appels.isEmpty());
}

TEST_F(VerificationsCoursKS, UnFilsCompactableAvecUnFrereEstRecompacte) {
  const uint32_t pere = B.Cours([](TypeCours& c) {
    c.ParenteCours = TypeParenteCours::CoursPere;
    c.Duree = 2;
  });
  std::vector<uint32_t> fils;
  for (int i = 0; i < 3; ++i) {
    fils.push_back(B.Cours([](TypeCours& c) {
      c.ParenteCours = TypeParenteCours::CoursFils;
      c.Duree = 2;
    }));
    B.Parente(pere, fils.back());
  }
  // The second child matches the third in this direction and no other. The third asked about the
  // second gets 1, as does any pair with the first child, so a single message is expected.
  Evaluation.Compactables.insert({fils[1], fils[2]});
  const QString rapport = Verifier("Cours", 0);
  EXPECT_EQ(rapport.count("doit être recompacté"), 1) << rapport.toStdString();
  EXPECT_TRUE(rapport.contains(QStringLiteral("Le cours n°%1 doit être recompacté avec un des ses frères.").arg(fils[1])));
  EXPECT_TRUE(Evaluation.Appels.contains(QStringLiteral("compactabilite %1 %2 ffff").arg(fils[1]).arg(fils[2])));
  // The compaction refused is swallowed; accepted, it is asked once per test.
  Cours->Refuser = true;
  const QString corrige = Verifier("Cours", cOptionVerifCorriger);
  EXPECT_FALSE(corrige.contains("refusé")) << corrige.toStdString();
  // Checks for at least one call rather than an exact number, since a refused compaction leaves
  // the row failing and it may be asked again.
  ASSERT_FALSE(Cours->Compactages.empty());
  // The course passed is the failing child alone, without the brother it could be compacted with.
  EXPECT_EQ(Cours->Compactages[0], TCardinalDynArray{fils[1]});
}

// ---------------------------------------------------------------------------
// The checks of the links

TEST_F(VerificationsCoursKS, DeuxCoursDUnProfesseurALaMemePlace) {
  const uint32_t prof = B.Ressource(TypeGenreRessource::Professeur, "Durand");
  const TypeDomaine semaines = test::SemainesDeA(1, 10);
  const uint32_t a = B.CoursPose(B.Place(2, 1), 4, semaines);
  // With p = B.Place(2, 1), course a takes places p to p+3 and b takes p+2 to p+5, so they share
  // p+2 and p+3 on the same weeks.
  const uint32_t b = B.CoursPose(B.Place(2, 1) + 2, 4, semaines);  // meets a's places
  const uint32_t c = B.CoursPose(B.Place(3, 1), 4, semaines);  // another day
  const uint32_t d = B.CoursPose(B.Place(2, 1), 0, semaines);  // no place range
  for (uint32_t cours : {a, b, c, d}) B.Lier(cours, prof, semaines);
  TypeCardinalArrayOfTInterval annee;
  annee.Init(prof, std::vector<TypeIntervalDateTime>{{B.Date(1, 1), B.Date(52, 6)}});
  // The professor is tied to himself from week 1 to week 52, so all his lessons fall within the
  // dates of the tie and can be compared with one another.
  Evaluation.Liees[prof] = {annee};
  const QString rapport = Verifier("RelationCours", 0);
  // Each of the two courses is reported through its own link, which makes two messages for one
  // overlap. Course c on another day and d with a duration of 0 give none.
  EXPECT_EQ(rapport.count("Problème de superposition"), 2) << rapport.toStdString();
  EXPECT_TRUE(rapport.contains(QStringLiteral("Problème de superposition cours n° %1").arg(a)));
  EXPECT_TRUE(rapport.contains(QStringLiteral("Problème de superposition cours n° %1").arg(b)));
  EXPECT_TRUE(Evaluation.Appels.contains(QStringLiteral("liees %1 mode 3 1 intervalles").arg(prof)));
  // The tie's dates do not meet the lessons: no overlap.
  Evaluation.Liees[prof][0].Intervals = {{B.Date(20, 1), B.Date(30, 6)}};
  // The lessons run over weeks 1 to 10 and the tie now starts in week 20, so they are not compared
  // although their places still meet.
  EXPECT_EQ(Verifier("RelationCours", 0), QString());
  // Corrected: the first course met is taken out of placement, then the other passes.
  Evaluation.Liees[prof] = {annee};
  Verifier("RelationCours", cOptionVerifCorriger);
  // Once a is out of placement, b has no placed course left to meet, so its link passes and a
  // second call is not needed.
  ASSERT_EQ(Cours->ModifierPlaceAppels.size(), 1u);
  EXPECT_EQ(Cours->ModifierPlaceAppels[0].Cours, a);
  EXPECT_EQ(Verifier("RelationCours", 0), QString());
}

TEST_F(VerificationsCoursKS, UnGroupeDeSallesAuDelaDeSesSalles) {
  const uint32_t groupe = B.GroupeDeSalles("Amphis", 2);
  const uint32_t salle = B.Salle("A1");
  B.Relier(groupe, salle);
  const TypeDomaine semaines = test::SemainesDeA(1, 4);
  std::vector<uint32_t> liens;
  // Three courses use the group at the same places and on the same weeks, giving a peak of 3
  // against the 2 the group was created with.
  for (int i = 0; i < 3; ++i) liens.push_back(B.Lier(B.CoursPose(B.Place(1, 1), 2, semaines), groupe, semaines));
  const QString rapport = Verifier("RelationCours", 0);
  EXPECT_EQ(rapport.count("Problème de pic d'occupation supérieur au nombre de salles pour le cours n° "), 3)
      << rapport.toStdString();
  B->XiRelationCours()->SupprimerArticle(liens[2]);
  // A peak equal to the limit is accepted: 2 uses for a group of 2. The limit is the number given
  // to the group, since a single room is related to it here.
  EXPECT_EQ(Verifier("RelationCours", 0), QString());
}

TEST_F(VerificationsCoursKS, UneClasseEtSonTDDansLeMemeCours) {
  const uint32_t classe = B.Ressource(TypeGenreRessource::Classe, "6A");
  const uint32_t td = B.PartieDeClasse(classe, TypeGenreRessource::TD, "6A1");
  const uint32_t pere = B.Cours([](TypeCours& c) {
    c.ParenteCours = TypeParenteCours::CoursPere;
    c.Duree = 1;
  });
  const uint32_t cours = B.Cours([](TypeCours& c) {
    c.ParenteCours = TypeParenteCours::CoursFils;
    c.Duree = 1;
  });
  B.Parente(pere, cours);
  const uint32_t lienClasse = B.Lier(cours, classe, test::SemainesDeA(1, 10));
  // The class is present on weeks 1 to 10 and its TD on weeks 5 to 15, so they meet on weeks 5 to
  // 10.
  const uint32_t lienTD = B.Lier(cours, td, test::SemainesDeA(5, 15));
  // Disjoint weeks pass.
  const uint32_t autre = B.Cours([](TypeCours& c) { c.Duree = 1; });
  B.Lier(autre, classe, test::SemainesDeA(1, 4));
  B.Lier(autre, td, test::SemainesDeA(5, 8));
  const QString rapport = Verifier("RelationCours", 0);
  // Both links fail when nothing is corrected, that of the class and that of the TD, hence two
  // messages for the same course.
  EXPECT_EQ(rapport.count(QStringLiteral("Problème présence simultanée d'une classe et d'un de ses TD dans le cours n° %1").arg(cours)),
            2)
      << rapport.toStdString();
  EXPECT_FALSE(rapport.contains(QStringLiteral("cours n° %1").arg(autre)));
  Verifier("RelationCours", cOptionVerifCorriger);
  // The class gives way: weeks 5 to 10 leave its link, which keeps 1 to 4, and the link of the
  // part is untouched.
  EXPECT_EQ(Lien(lienClasse).DomaineRelation, test::SemainesDeA(1, 4));
  EXPECT_EQ(Lien(lienTD).DomaineRelation, test::SemainesDeA(5, 15));
  // The course is a child, so its father's links must be refreshed after the change. It happens
  // once because the TD link already passes when its turn comes.
  EXPECT_EQ(Cours->Appels, QStringList{QStringLiteral("pere %1").arg(pere)});
}

TEST_F(VerificationsCoursKS, UnRegroupementEtSesComposantes) {
  const uint32_t groupe = B.Ressource(TypeGenreRessource::Groupe, "G");
  const uint32_t a = B.Ressource(TypeGenreRessource::Classe, "A");
  const uint32_t b = B.Ressource(TypeGenreRessource::Classe, "B");
  B.Relier(groupe, a);
  B.Relier(groupe, b);
  const uint32_t vide = B.Ressource(TypeGenreRessource::Groupe, "Vide");
  const uint32_t cours = B.Cours([](TypeCours& c) { c.Duree = 1; });
  const uint32_t lienGroupe = B.Lier(cours, groupe, test::SemainesDeA(1, 10));
  B.Lier(cours, a, test::SemainesDeA(1, 10));
  B.Lier(cours, b, test::SemainesDeA(3, 12));
  B.Lier(cours, vide, test::SemainesDeA(1, 10));  // a group without components passes
  // The group is linked here without either of its components, a different fault from weeks that
  // are too wide, and with a different correction.
  const uint32_t sansComposante = B.Cours([](TypeCours& c) { c.Duree = 1; });
  const uint32_t lienSeul = B.Lier(sansComposante, groupe, test::SemainesDeA(1, 10));
  const QString rapport = Verifier("RelationCours", 0);
  EXPECT_TRUE(rapport.contains(QStringLiteral("Dans le cours n°%1, le regroupement n°%2 a un domaine de présence plus "
                                              "important que la composante n°%3")
                                   .arg(cours)
                                   .arg(groupe)
                                   .arg(b)))
      << rapport.toStdString();
  // Both components are missing, but the message names the first: one missing component is enough
  // to condemn the link.
  EXPECT_TRUE(rapport.contains(QStringLiteral("Dans le cours n°%1, on a le regroupement n°%2 mais pas la composante n°%3")
                                   .arg(sansComposante)
                                   .arg(groupe)
                                   .arg(a)));
  EXPECT_EQ(rapport.count("regroupement"), 2);
  Verifier("RelationCours", cOptionVerifCorriger);
  // The group keeps the weeks it shares with every component: 1 to 10 cut by B's 3 to 12 gives 3
  // to 10, and A's 1 to 10 removes nothing more.
  EXPECT_EQ(Lien(lienGroupe).DomaineRelation, test::SemainesDeA(3, 10));
  // With a component absent from the course the link is deleted, not reduced to an empty set of
  // weeks.
  EXPECT_FALSE(B->XiRelationCours()->ArticleExiste(lienSeul));
  EXPECT_TRUE(Cours->Appels.isEmpty()) << "no father to update";
}

TEST_F(VerificationsCoursKS, LeLienDuPereEstLUnionDeSesFils) {
  const uint32_t prof = B.Ressource(TypeGenreRessource::Professeur, "Durand");
  const uint32_t autreProf = B.Ressource(TypeGenreRessource::Professeur, "Martin");
  const uint32_t pere = B.Cours([](TypeCours& c) {
    c.ParenteCours = TypeParenteCours::CoursPere;
    c.Duree = 1;
  });
  const uint32_t lienPere = B.Lier(pere, prof, test::SemainesDeA(1, 2));
  // No child is linked to this second professor, so the union of the children's weeks is empty for
  // him.
  const uint32_t lienSansFils = B.Lier(pere, autreProf, test::SemainesDeA(1, 2));
  for (int i = 0; i < 2; ++i) {
    const uint32_t fils = B.Cours([](TypeCours& c) {
      c.ParenteCours = TypeParenteCours::CoursFils;
      c.Duree = 1;
    });
    B.Parente(pere, fils);
    // The first child gets weeks 1 to 3 and the second 4 to 6, so the father's link must become 1
    // to 6 in place of 1 to 2.
    B.Lier(fils, prof, test::SemainesDeA(1 + 3 * i, 3 + 3 * i));
  }
  const QString rapport = Verifier("RelationCours", 0);
  EXPECT_TRUE(rapport.contains(QStringLiteral("Problème de domaine avec la relation cours n°%1 sur le cours n°%2")
                                   .arg(lienPere)
                                   .arg(pere)))
      << rapport.toStdString();
  Verifier("RelationCours", cOptionVerifCorriger);
  EXPECT_EQ(Lien(lienPere).DomaineRelation, test::SemainesDeA(1, 6));
  // The link row survives with no weeks, and the last run shows that such a row passes the checks.
  EXPECT_EQ(Lien(lienSansFils).DomaineRelation, cDomaineVide);
  EXPECT_EQ(Verifier("RelationCours", 0), QString());
}

// Order numbers and the filling of the weeks between orders.
TEST_F(VerificationsCoursKS, NumerosDOrdreEtRemplissage) {
  const uint32_t prof = B.Ressource(TypeGenreRessource::Professeur, "Durand");
  const uint32_t cours = B.Cours([](TypeCours& c) { c.Duree = 1; });
  // Three links join the same course and resource with orders 0, 2 and 5. They cover an order
  // below 1, a missing order 1, and a number beyond the count of links.
  const uint32_t zero = B.Lier(cours, prof, test::SemainesDeA(1, 8), 0);
  const uint32_t deux = B.Lier(cours, prof, test::SemainesDeA(1, 10), 2);
  const uint32_t cinq = B.Lier(cours, prof, test::SemainesDeA(1, 3), 5);
  const QString rapport = Verifier("RelationCours", 0);
  EXPECT_TRUE(rapport.contains(QStringLiteral("Problème de numéro d'ordre (0) avec la relation cours n°%1 sur le cours n°%2")
                                   .arg(zero)
                                   .arg(cours)))
      << rapport.toStdString();
  EXPECT_TRUE(rapport.contains(QStringLiteral("Problème de numéro d'ordre (5) avec la relation cours n°%1").arg(cinq)));
  EXPECT_TRUE(rapport.contains(QStringLiteral("Il y a une relation cours d'ordre (2) mais pas d'ordre (1) entre le cours "
                                              "n° %1 et la ressource n° %2")
                                   .arg(cours)
                                   .arg(prof)));
  // Corrected: 0 takes order 1 before its filling is looked at; 2 then gives
  // weeks 9-10 to order 1; 5 takes the last free order, 3.
  EXPECT_FALSE(Verifier("RelationCours", cOptionVerifCorriger).contains("Impossible"));
  EXPECT_EQ(Lien(zero).NumeroOrdre, 1);
  EXPECT_EQ(Lien(cinq).NumeroOrdre, 3);
  // Order 1 held weeks 1 to 8 and lacked weeks 9 and 10 of order 2. The two weeks move from one
  // link to the other, so the total stays at 18: 10 for order 1 and 8 for order 2. Order 3, with
  // weeks 1 to 3, is already within order 2 and gives nothing.
  EXPECT_EQ(Lien(zero).DomaineRelation, test::SemainesDeA(1, 10));
  EXPECT_EQ(Lien(deux).DomaineRelation, test::SemainesDeA(1, 8));
  EXPECT_EQ(Verifier("RelationCours", 0), QString());
}

}  // namespace verifications_cours_test
}  // namespace ks
