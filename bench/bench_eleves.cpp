// The deletion of every student of a base of 5,000 (SupprimerTous of the
// students' service, OOT_AnnulerSiErreur, as the body of one remote call
// with the students' rights): each student through Supprimer, in its own
// nested transaction, its logins deleted through the logins' service and
// the services not served yet (families, sent letters and SMS, absences,
// guardian links, photos) answered by fakes that do nothing. Beside it the
// floor: the same rows (each student and its login) deleted directly from
// their tables in one transaction. Every student has its login, as Creer
// makes it; the base is filled again, untimed, before each iteration.
// Goal: SupprimerTous within 3 times the floor.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BancPartage.h"
#include "RapporteurMedianes.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "database/base/BaseXi.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_AbsenceEleve.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_LettreEnvoyee.h"
#include "model/interfaces/ServiceKS_Photo.h"
#include "model/interfaces/ServiceKS_RelationEleveResponsable.h"
#include "model/interfaces/ServiceKS_SMSEnvoye.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/testing/ServiceKS_AbsenceEleve_Refus.h"
#include "model/testing/ServiceKS_Famille_Refus.h"
#include "model/testing/ServiceKS_LettreEnvoyee_Refus.h"
#include "model/testing/ServiceKS_Photo_Refus.h"
#include "model/testing/ServiceKS_RelationEleveResponsable_Refus.h"
#include "model/testing/ServiceKS_SMSEnvoye_Refus.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"

namespace {

using namespace ks;

constexpr int cEleves = 5000;

// The services the deletion calls that are not served yet: nothing done.
class TCascadeVide : public TObjetInterfacable,
                     public TRefusEssai<IServiceFamille>,
                     public TRefusEssai<IServiceLettreEnvoyee>,
                     public TRefusEssai<IServiceSMSEnvoye>,
                     public TRefusEssai<IServicePhoto> {
  KS_CLASSE(TCascadeVide, TObjetInterfacable)
  KS_INTERFACES(IServiceFamille, IServiceLettreEnvoyee, IServiceSMSEnvoye, IServicePhoto)
 public:
  TCascadeVide() : TObjetInterfacable(true) {}
  Ptr<IResultat> EnleverSousFamillesAElementDuGenre(TypeGenreFamilles, uint32_t, TypeOptionOperationTableau) override {
    return nullptr;
  }
  void GererSuppressionCibleOuDestinataire(TypeGenreIndividu, uint32_t) override {}
  void SupprimerPhotoIndividu(uint32_t, TypeGenreIndividu) override {}
};
class TAbsencesVides : public TObjetInterfacable, public TRefusEssai<IServiceAbsenceEleve> {
  KS_CLASSE(TAbsencesVides, TObjetInterfacable)
  KS_INTERFACES(IServiceAbsenceEleve)
 public:
  TAbsencesVides() : TObjetInterfacable(true) {}
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { return nullptr; }
};
class TRelationsVides : public TObjetInterfacable, public TRefusEssai<IServiceRelationEleveResponsable> {
  KS_CLASSE(TRelationsVides, TObjetInterfacable)
  KS_INTERFACES(IServiceRelationEleveResponsable)
 public:
  TRelationsVides() : TObjetInterfacable(true) {}
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { return nullptr; }
};

struct TBancEleves {
  test::TStandServicesKS Stand;
  Ptr<TCascadeVide> Cascade = Nouveau<TCascadeVide>();
  Ptr<TAbsencesVides> Absences = Nouveau<TAbsencesVides>();
  Ptr<TRelationsVides> Relations = Nouveau<TRelationsVides>();
  TypeMotDePasseChiffre MotDePasse;

  TBancEleves() {
    Stand.Base.Gestion->ConnecterAvecProfil(
        7, GA_Modif, TypeEnsembleDroits::De({Droit::CreerEleve, Droit::ModifierEleve, Droit::SupprimerEleve}));
    essai::InstallerServiceEssai<IServiceFamille>(*Stand.Proxies, Cascade.get());
    essai::InstallerServiceEssai<IServiceLettreEnvoyee>(*Stand.Proxies, Cascade.get());
    essai::InstallerServiceEssai<IServiceSMSEnvoye>(*Stand.Proxies, Cascade.get());
    essai::InstallerServiceEssai<IServicePhoto>(*Stand.Proxies, Cascade.get());
    essai::InstallerServiceEssai<IServiceAbsenceEleve>(*Stand.Proxies, Absences.get());
    essai::InstallerServiceEssai<IServiceRelationEleveResponsable>(*Stand.Proxies, Relations.get());
    MotDePasse.SetValeurEnClair(QStringLiteral("k7Hq2mPx"));
  }
  // 5,000 students with a login each, written directly (untimed).
  void Remplir() {
    TBaseXiKS& base = *Stand.Base;
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(base, transaction);
    for (int i = 0; i < cEleves; ++i) {
      TypeEleve e;
      base.XiEleve()->InitialiserNouvelArticle(e);
      e.Nom = QStringLiteral("Eleve%1").arg(i);
      e.Prenom = QStringLiteral("Anne");
      const uint32_t n = base.XiEleve()->CreerArticle(e);
      TypeAuthentifiant a;
      base.XiAuthentifiant()->InitialiserNouvelArticle(a);
      a.NumeroIndividu = n;
      a.GenreConnexion = TypeGenreConnexion::GConnex_Eleve;
      a.GenreAuthentifiant = TypeGenreAuthentifiant::GAut_Net;
      a.Login.SetValeurEnClair(e.Nom);
      a.MotDePasse = MotDePasse;
      base.XiAuthentifiant()->CreerArticle(a);
    }
    transaction.Commit();
  }
  bool Vide() { return Stand.Base->XiEleve()->NombreArticles() == 0 && Stand.Base->XiAuthentifiant()->NombreArticles() == 0; }
};

std::unique_ptr<TBancEleves>& BancPartage() { return ks::bench::BancPartage<TBancEleves>(); }  // freed by main
TBancEleves& Banc() { return ks::bench::Banc<TBancEleves>(); }

// The floor: each student's login and row deleted from their tables in one transaction.
void Plancher_SuppressionDirecte(benchmark::State& AEtat) {
  TBancEleves& b = Banc();
  TBaseXiKS& base = *b.Stand.Base;
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    b.Remplir();
    AEtat.ResumeTiming();
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(base, transaction);
    for (const uint32_t eleve : base.XiEleve()->GetNumerosArticles()) {
      for (const uint32_t login :
           base.XiAuthentifiant()->IdentsParIndividuEtGenreConnexion(eleve, TypeGenreConnexion::GConnex_Eleve))
        base.XiAuthentifiant()->SupprimerArticle(login);
      base.XiEleve()->SupprimerArticle(eleve);
    }
    transaction.Commit();
    if (!b.Vide()) AEtat.SkipWithError("rows left");
  }
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cEleves);
}
BENCHMARK(Plancher_SuppressionDirecte)->Unit(benchmark::kMillisecond)->Iterations(5);

// SupprimerTous, OOT_AnnulerSiErreur, as a remote call's body.
void Service_SupprimerTous(benchmark::State& AEtat) {
  TBancEleves& b = Banc();
  Ptr<IServiceEleve> service = b.Stand.Local<IServiceEleve>();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    b.Remplir();
    AEtat.ResumeTiming();
    Ptr<IResultat> resultat;
    b.Stand.AppelDistant([&] { resultat = service->SupprimerTous(TypeOptionOperationTableau::OOT_AnnulerSiErreur); });
    if ((resultat && resultat->EstErreur()) || !b.Vide()) AEtat.SkipWithError("students left");
  }
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cEleves);
}
BENCHMARK(Service_SupprimerTous)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    rapporteur.ImprimerRatios({
        {"Service_SupprimerTous", "Plancher_SuppressionDirecte",
         "5,000 students deleted with their logins (SupprimerTous / direct deletion), goal 3"},
    });
  }
  BancPartage().reset();
  ks::FinaliserServices();
  benchmark::Shutdown();
  return 0;
}
