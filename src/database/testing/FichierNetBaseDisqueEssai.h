// A persisted base over a real base file object (TFichierNetBase) on disk,
// for the tests, benchmarks and crash tests of the base file:
//  - TNetFormatterFichierEssai: the base-file format of NetDatabaseFormatter.h
//    under a signature of its own (0x5A5A), product kind 7, with its list;
//  - TNetBaseFichierDisque: rooms ("SALLES") and lecture halls ("AMPHIS")
//    whose descriptors replay the table commands;
//  - TInstanciateurFichierDisque: makes that base's TFichierNetBase (".kal");
//  - CoteFichierDisque: one such base, with its in-memory base, and what a
//    test does with it (rooms added through commands appended to the file,
//    each a commit);
//  - LireFluxRecuEssai / OctetsFluxEssai: any base read from, or written to,
//    the stream a peer sends of a whole base;
//  - OuvrirCommeServeurEssai: a base opened as the server opens one
//    (LireBaseDepuisFichiers, the file read by its locked-file provider).
// The program's version must be registered (InformationApplicationEssai).
// Only tests, benchmarks and fuzz targets include this folder.
#pragma once

#include <QStringList>
#include <functional>
#include <memory>

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Stream.h"
#include "database/commandes/CommandesModifications.h"
#include "database/fichier/FichierNetBase.h"
#include "database/fichier/FichierReseau.h"
#include "database/netbase/NetBase.h"
#include "database/formats/NetDatabaseFormatter.h"
#include "database/testing/CommandesEssai.h"

namespace ks::essai {

inline constexpr uint16_t SignatureFichierEssai = 0x5A5A;

class TNetFormatterFichierEssai : public TNetDatabaseFormatter {
  KS_CLASSE(TNetFormatterFichierEssai, TNetDatabaseFormatter)
 public:
  using TNetDatabaseFormatter::TNetDatabaseFormatter;
  static uint16_t SignatureFichier(const TNetDatabaseFormatterClass& Self) { return SignatureFichierEssai; }
  static uint8_t ProduitFormatter(const TNetFormatterClass& Self) { return 7; }
};

class TListeNetFormatterFichierEssai : public TListeNetFormatterClass {
  KS_CLASSE(TListeNetFormatterFichierEssai, TListeNetFormatterClass)
 protected:
  void Remplir(const TNetFormatterClass*& AClasseCourante, std::vector<const TNetFormatterClass*>& AClasses) override {
    AClasseCourante = &TNetFormatterFichierEssai::Class();
    AClasses = {&TNetFormatterFichierEssai::Class()};
  }
};

class TNetBaseFichierDisque : public TNetBase {
  KS_CLASSE(TNetBaseFichierDisque, TNetBase)
 public:
  using TNetBase::TNetBase;
  void CreerNetDonnees() override {
    CreerNetXi<TNetXiSallesRejeu>(TTableSalles::Class(), {}, QStringLiteral("SALLES"));
    CreerNetXi<TNetXiSallesRejeu>(TTableAmphis::Class(), {}, QStringLiteral("AMPHIS"));
  }
  // Every file of its format that this level does not refuse is accepted.
  int32_t AccepterExamen(IListeNetFormatterClass* AListe, int32_t ACode, Ptr<IResultat>& AErreur, uint8_t AProduit,
                         const TypeVersion& AVersion) override {
    const int32_t decision = TNetBase::AccepterExamen(AListe, ACode, AErreur, AProduit, AVersion);
    return decision == 0 && ACode == 1 ? 1 : decision;
  }
};

class TInstanciateurFichierDisque : public TCustomInstanciateurBase {
  KS_CLASSE(TInstanciateurFichierDisque, TCustomInstanciateurBase)
 public:
  // The file object made last (kept alive by its base).
  TFichierNetBase* Fichier = nullptr;
  // Makes the file object (a test gives a derived one).
  std::function<Ptr<TFichierNetBase>(TNetBase*)> Fabrique;

  void Instancier(int32_t, std::unique_ptr<TBaseXi>&, Detenu<TNetBase>&) override {}
  Ptr<IInterlocuteur> GetInterlocuteurPublication() override { return nullptr; }
  Ptr<IListeNetFormatterClass> CreerListeNetFormatterClass() override {
    return Nouveau<TListeNetFormatterFichierEssai>();
  }
  Ptr<IFichierNetBase> CreerFichierNetBase(TNetBase* ANetBase, TGestionnaireInvocateursMultiples*) override {
    Ptr<TFichierNetBase> fichier =
        Fabrique ? Fabrique(ANetBase) : Nouveau<TFichierNetBase>(ANetBase, nullptr, QStringLiteral(".kal"));
    Fichier = fichier.get();
    return fichier;
  }
  Ptr<ISessionDeTravail> CreerSessionDeTravail(TGestionnaireInvocateursMultiples* AGestionnaire, TNetBase* ANetBase,
                                               IControleBase*) override {
    return Nouveau<TSessionNetXi>(AGestionnaire, static_cast<IInfosNetBase*>(ANetBase));
  }
};

// Registers the program's version (6.0.0.1, a data server) for the time of a test.
struct InformationApplicationEssai {
  InformationApplicationEssai() {
    Ptr<IInformationApplication> information(Nouveau<TInformationApplicationProvisoire>(
        TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{6, 0, 0, 1}));
    TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, information.get());
  }
  ~InformationApplicationEssai() { TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID); }
  InformationApplicationEssai(const InformationApplicationEssai&) = delete;
  InformationApplicationEssai& operator=(const InformationApplicationEssai&) = delete;
};

// AOctets sent as one stream (a sized block) and read whole by ABase
// (LireBaseDepuisStream); false when the read raised.
inline bool LireFluxRecuEssai(TNetBase& ABase, const QByteArray& AOctets) {
  TMemoryStream envoye;
  {
    TMemoryStream contenu;
    contenu.Write(AOctets.constData(), int32_t(AOctets.size()));
    contenu.SetPosition(0);
    Detenu<TBinaryFormatter> ecrivain = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &envoye);
    ecrivain->EcrireFlux(&contenu);
  }
  envoye.SetPosition(0);
  Detenu<TBinaryFormatter> lecteur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &envoye);
  try {
    Ptr<IResultat> erreur;
    ABase.LireBaseDepuisStream(lecteur.get(), nullptr, erreur, nullptr);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

// What an opening gave: raised (its message and its result's), or answered
// (every message of the answer, " | " between them; empty when nothing).
struct OuvertureEssai {
  bool Levee = false;
  QString Reponse;
};

// ABase opened from the file ANom as the server opens a base:
// LireBaseDepuisFichiers in AMode, the file read by its locked-file provider.
inline OuvertureEssai OuvrirCommeServeurEssai(TNetBase& ABase, const QString& ANom, TypeModeOuvertureFichier AMode) {
  Ptr<IResultat> erreur;
  try {
    ABase.LireBaseDepuisFichiers(ANom, {AMode}, erreur, nullptr, nullptr, nullptr);
  } catch (const EResultat& e) {
    return {true, e.Message() + QStringLiteral(" | ") +
                      MessageResultatComplet(e.ResultatPorte().get(), false, QStringLiteral(" | "))};
  } catch (const Exception& e) {
    return {true, e.Message()};
  }
  return {false, erreur ? MessageResultatComplet(erreur.get(), false, QStringLiteral(" | ")) : QString()};
}

// The whole of ABase as it is sent (EcrireDansFlux).
inline QByteArray OctetsFluxEssai(TNetBase& ABase) {
  TMemoryStream flux;
  Ptr<IResultat> erreur;
  ABase.EcrireDansFlux(&flux, nullptr, erreur);
  return QByteArray(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Size()));
}

// A base of TNetBaseFichierDisque named ANom (".kal" put on it), its file not open.
struct CoteFichierDisque {
  explicit CoteFichierDisque(const QString& ANom,
                             std::function<Ptr<TFichierNetBase>(TNetBase*)> AFabrique = {}) {
    instanciateur->Fabrique = std::move(AFabrique);
    base = NouveauDetenu<TNetBaseFichierDisque>(0, &application, instanciateur.get(), 0u, baseXi.get());
    base->RecreerNetDonnees();
    base->SetModeOuverture(TypeModeOuvertureFichier::GOF_LectureEcriture);
    fichier = instanciateur->Fichier;
    fichier->SetNomFichier(ANom, false);
  }
  ~CoteFichierDisque() { base.reset(); }
  CoteFichierDisque(const CoteFichierDisque&) = delete;
  CoteFichierDisque& operator=(const CoteFichierDisque&) = delete;

  TNetXi* Salles() { return static_cast<TNetXi*>(base->GetNetDonneeParNom(QStringLiteral("SALLES"))); }
  // The base opened as the server opens one (OuvrirCommeServeurEssai).
  OuvertureEssai OuvrirCommeLeServeur(TypeModeOuvertureFichier AMode) {
    return OuvrirCommeServeurEssai(*base, fichier->GetNomFichier(), AMode);
  }
  // A room added in memory only.
  uint32_t Ajouter(const QString& ANom, int32_t ACapacite) {
    TypeSalle s{0, ANom, ACapacite};
    return Salles()->Creer(&s);
  }
  // A room added and its creation appended to the file (with AActions), as
  // one commit (flushed) unless AValider is false.
  void AjouterParCommande(const QString& ANom, int32_t ACapacite,
                          TypeActionsCommandeSerialisee AActions = ActionsCommandeToutes, bool AValider = true) {
    const uint32_t numero = Ajouter(ANom, ACapacite);
    std::vector<TypeCommandeSerialisee> commandes(1);
    Commande(numero, TypeActionNetXi::Creation, commandes[0]);
    commandes[0].Actions = AActions;
    Ptr<IResultat> erreur;
    fichier->EcrireCommandes(commandes, erreur);
    if (AValider) fichier->ForcerEcriture();
  }
  void Commande(uint32_t ANumero, TypeActionNetXi AAction, TypeCommandeSerialisee& ASerialisee) {
    auto commande = Nouveau<TCommandeModificationArticleElementaire>(Salles(), ANumero, AAction);
    base->LectureEcritureCommandes()->SerialiserCommande(commande.get(), ASerialisee);
  }
  // "ident:name:capacity" of every room, in number order.
  QStringList Noms() const {
    QStringList noms;
    for (uint32_t n : baseXi->Salles->Numeros())
      noms << QStringLiteral("%1:%2:%3")
                  .arg(baseXi->Salles->Lire(n).Ident)
                  .arg(baseXi->Salles->Lire(n).Nom)
                  .arg(baseXi->Salles->Lire(n).Capacite);
    return noms;
  }

  std::unique_ptr<TBaseEssai> baseXi = NouvelleBaseXi<TBaseEssai>();
  Ptr<TInstanciateurFichierDisque> instanciateur = Nouveau<TInstanciateurFichierDisque>();
  TGestionnaireInvocateursMultiples application;
  Detenu<TNetBaseFichierDisque> base;
  TFichierNetBase* fichier = nullptr;
};

}  // namespace ks::essai
