// The stand of the base-saving tests: while it lives,
//  - the application's data folder is the folder given (IDossierSpecial);
//  - a list of open bases (IListeNetBases) makes test bases over real base
//    files (database/testing/FichierNetBaseDisqueEssai.h), whose write or
//    read can be made to fail;
//  - the application object writes down its unit-test context ("debut", "fin");
//  - the program's version is registered;
//  - on request, interlocutor 1 of an interlocutor manager is the test
//    interlocutor (InterlocuteurEssai.h), which keeps the bytes of every
//    order sent through it without waiting.
// Only tests include this folder.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "core/application/Application.h"
#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/FluxFichier.h"
#include "database/netbase/ListeNetBases.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "network/orders/OrdreReseau.h"
#include "network/testing/InterlocuteurEssai.h"

namespace ks::test {

// What the stand's bases are told to refuse.
struct TReglagesEnregistrementEssai {
  bool EcritureRefusee = false;
  bool LectureRefusee = false;
  // The write or the read answers an error without raising.
  bool EcritureEnErreur = false;
  bool LectureEnErreur = false;
};

class TNetBaseEnregistrementEssai : public essai::TNetBaseFichierDisque {
  KS_CLASSE(TNetBaseEnregistrementEssai, essai::TNetBaseFichierDisque)
 public:
  TNetBaseEnregistrementEssai(TReglagesEnregistrementEssai* AReglages, TGestionnaireInvocateursMultiples* AApplication,
                              TCustomInstanciateurBase* AInstanciateur, essai::TBaseEssai* ABaseXi)
      : essai::TNetBaseFichierDisque(0, AApplication, AInstanciateur, 0u, ABaseXi), FReglages(AReglages) {}
  void AvantEcriture() override {
    if (FReglages->EcritureRefusee) throw Exception(QStringLiteral("écriture refusée"));
  }
  void AvantLectureBase(Ptr<IResultat>&) override {
    if (FReglages->LectureRefusee) throw Exception(QStringLiteral("lecture refusée"));
  }
  void ApresLectureBase(Ptr<IResultat>& AErreurs, Ptr<IResultat>& AErreur) override {
    if (FReglages->LectureEnErreur) AErreur = Nouveau<TErreur>(QStringLiteral("lecture en erreur"));
  }
  void EcrireBaseInterne(IBinaryFormatter* AFormateur, IProgression* AProgression, Ptr<IResultat>& AErreur) override {
    essai::TNetBaseFichierDisque::EcrireBaseInterne(AFormateur, AProgression, AErreur);
    if (FReglages->EcritureEnErreur && !AErreur) AErreur = Nouveau<TErreur>(QStringLiteral("écriture en erreur"));
  }

 private:
  TReglagesEnregistrementEssai* FReglages;
};

class TInstanciateurEnregistrementEssai : public essai::TInstanciateurFichierDisque {
  KS_CLASSE(TInstanciateurEnregistrementEssai, essai::TInstanciateurFichierDisque)
 public:
  TInstanciateurEnregistrementEssai(TReglagesEnregistrementEssai* AReglages, TGestionnaireInvocateursMultiples* AApplication)
      : FReglages(AReglages), FApplication(AApplication) {}
  void Instancier(int32_t ARang, std::unique_ptr<TBaseXi>& ABaseXi, Detenu<TNetBase>& ANetBase) override {
    std::unique_ptr<essai::TBaseEssai> baseXi = NouvelleBaseXi<essai::TBaseEssai>(ARang);
    Detenu<TNetBaseEnregistrementEssai> base =
        NouveauDetenu<TNetBaseEnregistrementEssai>(FReglages, FApplication, this, baseXi.get());
    base->RecreerNetDonnees();
    ABaseXi = std::move(baseXi);
    ANetBase = std::move(base);
  }

 private:
  TReglagesEnregistrementEssai* FReglages;
  TGestionnaireInvocateursMultiples* FApplication;
};

// The application's data folder only.
class TDossierSpecialEnregistrementEssai : public TObjetInterfacable, public virtual IDossierSpecial {
  KS_CLASSE(TDossierSpecialEnregistrementEssai, TObjetInterfacable)
  KS_INTERFACES(IDossierSpecial)
 public:
  explicit TDossierSpecialEnregistrementEssai(QString ADonnees) : TObjetInterfacable(true), Donnees(std::move(ADonnees)) {}
  QString Dossier(uint8_t, TypeNiveauDossierSpecial, uint8_t, const QString&) override { return {}; }
  QString DossierApplication(const QString&, uint8_t, TypeNiveauDossierSpecial, uint8_t, const QString&) override {
    return {};
  }
  QString DossierContexte(IContexteExecution*) override { return {}; }
  QString GetDossierDonneesApplication() override { return Donnees; }
  bool SetDossierDonneesApplication(const QString& ADossier) override {
    Donnees = ADossier;
    return true;
  }
  QString Donnees;
};

class TApplicationEnregistrementEssai : public TApplicationCommuneQuarn {
  KS_CLASSE(TApplicationEnregistrementEssai, TApplicationCommuneQuarn)
 public:
  TApplicationEnregistrementEssai() : TApplicationCommuneQuarn(nullptr, nullptr) {}
  void GestionContexteTestsUnitaires(bool ADebutTest) override {
    Contexte << (ADebutTest ? QStringLiteral("debut") : QStringLiteral("fin"));
  }
  QStringList Contexte;
};

class TStandEnregistrementBase {
 public:
  explicit TStandEnregistrementBase(const QString& ADonnees)
      : FDossiers(Nouveau<TDossierSpecialEnregistrementEssai>(ADonnees)) {
    TSingletonDictionnaireExtensions::AjouterExtension<IDossierSpecial>(IDossierSpecial::IID, FDossiers.get());
    FInstanciateur = Nouveau<TInstanciateurEnregistrementEssai>(&FReglages, &FGestionnaire);
    FListe = Nouveau<TListeNetBases>(FInstanciateur.get(), nullptr);
    TSingletonDictionnaireExtensions::AjouterExtension<IListeNetBases>(IListeNetBases::IID, FListe.get());
    FApplication = new TApplicationEnregistrementEssai();
    if (!TInstanceApplicationQuarn::SetApplicationQuarn(FApplication)) {
      delete FApplication;
      FApplication = nullptr;
    }
  }
  ~TStandEnregistrementBase() {
    if (FInterlocuteurs) TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireInterlocuteurs::IID);
    if (FApplication) TInstanceApplicationQuarn::Finaliser();
    FListe->FermerToutes();
    TSingletonDictionnaireExtensions::SupprimerExtension(IListeNetBases::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IDossierSpecial::IID);
  }
  TStandEnregistrementBase(const TStandEnregistrementBase&) = delete;
  TStandEnregistrementBase& operator=(const TStandEnregistrementBase&) = delete;

  TListeNetBases& Liste() { return *FListe; }
  TNetBase* Planning() { return FListe->GetNetBase(0); }
  // What the application wrote down of its unit-test context.
  QStringList Contexte() const { return FApplication ? FApplication->Contexte : QStringList{QStringLiteral("?")}; }
  void DossierDonnees(const QString& ADossier) { FDossiers->Donnees = ADossier; }
  void EcritureRefusee(bool AValeur) { FReglages.EcritureRefusee = AValeur; }
  void LectureRefusee(bool AValeur) { FReglages.LectureRefusee = AValeur; }
  void EcritureEnErreur(bool AValeur) { FReglages.EcritureEnErreur = AValeur; }
  void LectureEnErreur(bool AValeur) { FReglages.LectureEnErreur = AValeur; }

  // Registers an interlocutor manager whose interlocutor 1 is a test
  // interlocutor; answers it.
  TInterlocuteurEssai* RecenserInterlocuteur() {
    FInterlocuteurs = Nouveau<TGestionnaireInterlocuteurs>();
    Ptr<TInterlocuteurEssai> interlocuteur = Nouveau<TInterlocuteurEssai>();
    FInterlocuteurs->Recenser({1}, interlocuteur.get());
    TSingletonDictionnaireExtensions::AjouterExtension<IGestionnaireInterlocuteurs>(IGestionnaireInterlocuteurs::IID,
                                                                                   FInterlocuteurs.get());
    return interlocuteur.get();
  }

  TNetBase* CreerBase(int32_t ARang) { return FListe->CreerNetBase(ARang, nullptr); }
  // The planning (rank 0), its file ANom in the folder "plannings" of the
  // data folder (the name is kept, the file is not made), with these rooms.
  void CreerPlanning(const QString& ANom, const QStringList& ASalles) {
    TNetBase* base = CreerBase(0);
    base->SetNomFichier(TPath::Make(FDossiers->Donnees, QStringLiteral("plannings/") + ANom, true), true);
    base->NouvelIdentifiant();
    for (const QString& salle : ASalles) AjouterSalle(0, salle);
  }
  void AjouterSalle(int32_t ARang, const QString& ANom) {
    essai::TypeSalle salle{0, ANom, int32_t(ANom.size()) * 10};
    static_cast<TNetXi*>(FListe->GetNetBase(ARang)->GetNetDonneeParNom(QStringLiteral("SALLES")))->Creer(&salle);
  }
  // "name:capacity" of every room of the base of ARang, in number order.
  QStringList Salles(int32_t ARang) { return SallesDe(static_cast<essai::TBaseEssai*>(FListe->GetBaseXi(ARang))); }

  // The rooms of the base a saved file holds, read into a base of its own;
  // its identifier is kept for IdentifiantLu.
  QStringList LireFichierEnregistre(const QString& AChemin) {
    std::unique_ptr<essai::TBaseEssai> baseXi = NouvelleBaseXi<essai::TBaseEssai>();
    Detenu<TNetBaseEnregistrementEssai> base =
        NouveauDetenu<TNetBaseEnregistrementEssai>(&FReglages, &FGestionnaire, FInstanciateur.get(), baseXi.get());
    base->RecreerNetDonnees();
    TFileStream flux(AChemin, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus);
    Detenu<TBinaryFormatterWithSize> formateur =
        NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, &flux);
    Ptr<IResultat> erreur;
    base->LireBaseDepuisStream(formateur.get(), nullptr, erreur, nullptr);
    FIdentifiantLu = base->Identifiant();
    QStringList salles = SallesDe(baseXi.get());
    base.reset();
    return salles;
  }
  const QString& IdentifiantLu() const { return FIdentifiantLu; }

 private:
  static QStringList SallesDe(essai::TBaseEssai* ABase) {
    QStringList salles;
    if (!ABase) return salles;
    for (uint32_t n : ABase->Salles->Numeros())
      salles << QStringLiteral("%1:%2").arg(ABase->Salles->Lire(n).Nom).arg(ABase->Salles->Lire(n).Capacite);
    return salles;
  }

  essai::InformationApplicationEssai FInformation;
  TReglagesEnregistrementEssai FReglages;
  TGestionnaireInvocateursMultiples FGestionnaire;
  Ptr<TDossierSpecialEnregistrementEssai> FDossiers;
  Ptr<TInstanciateurEnregistrementEssai> FInstanciateur;
  Ptr<TListeNetBases> FListe;
  Ptr<TGestionnaireInterlocuteurs> FInterlocuteurs;
  TApplicationEnregistrementEssai* FApplication = nullptr;  // owned by TInstanceApplicationQuarn
  QString FIdentifiantLu;
};

}  // namespace ks::test
