// A transactional persisted base for the tests and benchmarks of the command
// journal:
//  - TFichierJournalEssai: a base file object whose journal is two byte
//    arrays: what was appended (EnAttente) and what a flush put on the disk
//    (Disque). Appends and flushes can be made to fail a number of times with
//    a chosen exception, and so can the reopening; every call is written
//    down in Appels;
//  - TNotifiantEssai: a command notifier that keeps every call;
//  - TNetXiSallesTrans: the rooms of BaseEssai.h as a transactional stored
//    table (stored layout of NetXiEssai.h);
//  - TNetBaseTransEssai: a transactional base holding the rooms ("SALLES"),
//    the parameter sets' item ("PARAMBASE", the set "PROPRIETES") and the
//    notifications' item ("NOTIFICATIONS");
//  - CoteBaseTrans: an in-memory base and its transactional base, loaded,
//    with both switches on, its file and its notifier;
//  - CoteTransDisque: a transactional base of rooms over a real base file
//    object (TFichierNetBase, the format of FichierNetBaseDisqueEssai.h) on
//    disk, its file named but not open; opened as the server opens a base
//    (LireBaseDepuisFichiers, its locked-file provider) by OuvrirCommeLeServeur.
// Only tests and benchmarks include this folder.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "database/netbase/CommandesNotification.h"
#include "database/netbase/NetBaseTrans.h"
#include "database/netbase/NetParametresBase.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "database/testing/NetBaseEssai.h"
#include "database/testing/NetFormatterEssai.h"

namespace ks::essai {

// What a failing append or flush raises.
enum class TypeEchecJournalEssai : uint8_t { Fichier, Commande, Autre };

class TFichierJournalEssai : public TFichierNetBaseDisque {
  KS_CLASSE(TFichierJournalEssai, TFichierNetBaseDisque)
 public:
  QByteArray EnAttente;  // appended, not yet flushed
  QByteArray Disque;     // flushed: what survives a crash
  QStringList Appels;
  int EchecsAjout = 0;   // the next appends that fail
  int EchecsFlush = 0;   // the next flushes that fail
  TypeEchecJournalEssai Echec = TypeEchecJournalEssai::Fichier;
  bool Reouvrable = true;
  bool Ecrites = false;

  void EcrireCommandes(const std::vector<TypeCommandeSerialisee>& ACommandes, Ptr<IResultat>& AErreur) override {
    AErreur = nullptr;
    Appels << QStringLiteral("Ecrire %1").arg(ACommandes.size());
    if (EchecsAjout > 0) {
      --EchecsAjout;
      switch (Echec) {
        case TypeEchecJournalEssai::Fichier:
          throw EExceptionEcritureFichier(Nouveau<TErreur>(QStringLiteral("disque plein")).get());
        case TypeEchecJournalEssai::Commande:
          throw EExceptionEcritureCommande(Nouveau<TErreur>(QStringLiteral("commande refusée")).get());
        case TypeEchecJournalEssai::Autre:
          throw EInOutError(QStringLiteral("panne"));
      }
    }
    for (const TypeCommandeSerialisee& c : ACommandes)
      if (c.Actions.Contient(TypeActionCommandeSerialisee::ACS_EcritureDansFichier))
        EnAttente.append(reinterpret_cast<const char*>(c.Flux.data()), qsizetype(c.Flux.size()));
    Ecrites = true;
  }
  void ForcerEcriture() override {
    Appels << QStringLiteral("Forcer");
    if (EchecsFlush > 0) {
      --EchecsFlush;
      throw EExceptionEcritureFichierPhysique(Nouveau<TErreur>(QStringLiteral("flush refusé")).get());
    }
    // A flush moves the bytes, as a file's flush copies nothing: into an
    // empty disk the appended buffer is handed over whole.
    if (Disque.isEmpty()) {
      Disque.swap(EnAttente);
      EnAttente.resize(0);
    } else {
      Disque += EnAttente;
      EnAttente.resize(0);
    }
    Ecrites = false;
  }
  bool CommandesEcrites() override { return Ecrites; }
  void Reouvrir(bool AAutorise) override {
    Appels << QStringLiteral("Reouvrir %1").arg(AAutorise);
    if (!Reouvrable) throw EExceptionEcritureFichier(Nouveau<TErreur>(QStringLiteral("réouverture refusée")).get());
    // What was appended without a flush is not trusted to be on the disk.
    EnAttente.clear();
  }
};

class TNotifiantEssai : public TObjetInterfacable, public virtual INotifiantCommandesModifications {
  KS_CLASSE(TNotifiantEssai, TObjetInterfacable)
  KS_INTERFACES(INotifiantCommandesModifications)
 public:
  TNotifiantEssai() : TObjetInterfacable(true) {}
  // One entry per call: the commands as handed over.
  std::vector<TypeCommandesSerialisees> Appels;
  void Notifier(const TypeCommandesSerialisees& ACommandes) override { Appels.push_back(ACommandes); }
};

using TNetXiSallesTransType = TNetXiTransType<TypeSalle, TypeSalleStockee>;

class TNetXiSallesTrans : public TNetXiSallesTransType {
  KS_CLASSE(TNetXiSallesTrans, TNetXiSallesTransType)
 public:
  using TNetXiSallesTransType::TNetXiSallesTransType;
  void ConvertirEnArticleType(const TypeSalleStockee& AEnregistrement, TypeSalle& ARecord, Ptr<IResultat>&,
                              TypeActionNetXi) override {
    ARecord.Ident = AEnregistrement.Ident;
    ARecord.Nom = AEnregistrement.Nom;
    ARecord.Capacite = AEnregistrement.Capacite;
  }
  void ConvertirEnEnregistrementType(const TypeSalle& ARecord, TypeSalleStockee& AEnregistrement, Ptr<IResultat>&,
                                     uint32_t, bool) override {
    AEnregistrement.Ident = ARecord.Ident;
    AEnregistrement.Nom = ARecord.Nom;
    AEnregistrement.Capacite = ARecord.Capacite;
  }
};

class TNetBaseTransEssai : public TNetBaseTrans {
  KS_CLASSE(TNetBaseTransEssai, TNetBaseTrans)
 public:
  using TNetBaseTrans::TNetBaseTrans;

  TNetXiSallesTrans* Salles = nullptr;
  TNetDonneeParametresBase* ParametresBase = nullptr;
  TNetDonneeNotification* Notifications = nullptr;
  // When set, makes the base's transaction objects (a base of its own kind
  // of transaction); else the base's own.
  std::function<Ptr<TNetTransaction>(TNetBaseTrans*, bool)> FabriqueTransactions;

  Ptr<TNetTransaction> NouvelleTransaction(bool ASimulation) override {
    if (FabriqueTransactions) return FabriqueTransactions(this, ASimulation);
    return TNetBaseTrans::NouvelleTransaction(ASimulation);
  }

  void CreerNetDonnees() override {
    auto* essai = static_cast<TBaseEssai*>(BaseXi());
    Salles = CreerNetXi<TNetXiSallesTrans>(TTableSalles::Class(), {}, QStringLiteral("SALLES"));
    Detenu<TNetDonneeParametresBase> parametres = NouveauDetenu<TNetDonneeParametresBase>(this);
    parametres->AjouterNetParametres(
        NouveauDetenu<TNetParametresBase>(this, essai->Parametres, QStringLiteral("PROPRIETES")));
    ParametresBase = static_cast<TNetDonneeParametresBase*>(AjouterNetDonnee(std::move(parametres)));
    Notifications = static_cast<TNetDonneeNotification*>(AjouterNetDonnee(NouveauDetenu<TNetDonneeNotification>(this)));
  }
};

class TInstanciateurJournalEssai : public TInstanciateurEssai {
  KS_CLASSE(TInstanciateurJournalEssai, TInstanciateurEssai)
 public:
  TFichierJournalEssai* Journal = nullptr;  // the file made last (kept alive by its base)

  Ptr<IListeNetFormatterClass> CreerListeNetFormatterClass() override { return ListeNetFormatterEssai(); }
  Ptr<IFichierNetBase> CreerFichierNetBase(TNetBase*, TGestionnaireInvocateursMultiples*) override {
    Ptr<TFichierJournalEssai> fichier = Nouveau<TFichierJournalEssai>();
    Journal = fichier.get();
    Fichier = fichier.get();
    return fichier;
  }
};

struct CoteBaseTrans {
  std::unique_ptr<TBaseEssai> baseXi = NouvelleBaseXi<TBaseEssai>();
  TGestionnaireInvocateursMultiples application;
  Ptr<TInstanciateurJournalEssai> instanciateur = Nouveau<TInstanciateurJournalEssai>();
  Ptr<TNotifiantEssai> notifiant = Nouveau<TNotifiantEssai>();
  Detenu<TNetBaseTransEssai> base;
  TFichierJournalEssai* fichier = nullptr;

  // AFlags: the base's creation states.
  explicit CoteBaseTrans(uint32_t AFlags = 0) {
    base = NouveauDetenu<TNetBaseTransEssai>(0, &application, instanciateur.get(), AFlags, baseXi.get());
    fichier = instanciateur->Journal;
    base->CreerNetDonnees();
    base->ActiverEtat(EtatNetBaseChargee);
    base->SetServeurActif(true);
    base->SetEnregistrementCommandes(true);
    base->SetNotifiantCommandes(notifiant.get());
  }
  ~CoteBaseTrans() { base.reset(); }
  CoteBaseTrans(const CoteBaseTrans&) = delete;
  CoteBaseTrans& operator=(const CoteBaseTrans&) = delete;

  TNetXiSallesTrans& Salles() { return *base->Salles; }
  uint32_t Ajouter(const QString& ANom, int32_t ACapacite) {
    TypeSalle s{0, ANom, ACapacite};
    return base->Salles->Creer(&s);
  }
  Ptr<ITransactionBase> Transaction(bool ASimulation = false) {
    Ptr<ITransactionBase> t;
    base->CreerTransaction(ASimulation, t);
    return t;
  }
  QStringList Noms() const {
    QStringList noms;
    for (uint32_t n : baseXi->Salles->Numeros())
      noms << QStringLiteral("%1:%2").arg(baseXi->Salles->Lire(n).Nom).arg(baseXi->Salles->Lire(n).Capacite);
    return noms;
  }
  // Replays AOctets (commands as the journal holds them) here; the errors.
  Ptr<IResultat> Rejouer(const QByteArray& AOctets) {
    const TByteDynArray octets(AOctets.begin(), AOctets.end());
    return base->LectureEcritureCommandes()->LireCommandes(octets);
  }
};

// A transactional base holding the rooms only ("SALLES"); it accepts every
// file of its format that this level does not refuse.
class TNetBaseTransDisque : public TNetBaseTrans {
  KS_CLASSE(TNetBaseTransDisque, TNetBaseTrans)
 public:
  using TNetBaseTrans::TNetBaseTrans;
  void CreerNetDonnees() override { CreerNetXi<TNetXiSallesTrans>(TTableSalles::Class(), {}, QStringLiteral("SALLES")); }
  int32_t AccepterExamen(IListeNetFormatterClass* AListe, int32_t ACode, Ptr<IResultat>& AErreur, uint8_t AProduit,
                         const TypeVersion& AVersion) override {
    const int32_t decision = TNetBaseTrans::AccepterExamen(AListe, ACode, AErreur, AProduit, AVersion);
    return decision == 0 && ACode == 1 ? 1 : decision;
  }
};


struct CoteTransDisque {
  // AFabrique (optional) makes the base's file object (a test gives a derived one).
  explicit CoteTransDisque(const QString& ANom, std::function<Ptr<TFichierNetBase>(TNetBase*)> AFabrique = {}) {
    instanciateur->Fabrique = std::move(AFabrique);
    base = NouveauDetenu<TNetBaseTransDisque>(0, &application, instanciateur.get(), 0u, baseXi.get());
    base->RecreerNetDonnees();
    base->SetModeOuverture(TypeModeOuvertureFichier::GOF_LectureEcriture);
    fichier = instanciateur->Fichier;
    fichier->SetNomFichier(ANom, false);
  }
  ~CoteTransDisque() { base.reset(); }
  CoteTransDisque(const CoteTransDisque&) = delete;
  CoteTransDisque& operator=(const CoteTransDisque&) = delete;

  // The base opened as the server opens one: LireBaseDepuisFichiers in
  // AMode, the file read by its locked-file provider.
  OuvertureEssai OuvrirCommeLeServeur(TypeModeOuvertureFichier AMode = TypeModeOuvertureFichier::GOF_LectureEcriture) {
    return OuvrirCommeServeurEssai(*base, fichier->GetNomFichier(), AMode);
  }
  // Ready to journal: loaded, both switches on.
  void Charger() {
    base->ActiverEtat(EtatNetBaseChargee);
    base->SetServeurActif(true);
    base->SetEnregistrementCommandes(true);
  }
  // One transaction that creates ANombre rooms named APrefixe and their rank, then commits.
  void Commit(const QString& APrefixe, int64_t ANombre = 1) {
    Ptr<ITransactionBase> t;
    base->CreerTransaction(false, t);
    for (int64_t i = 0; i < ANombre; ++i) {
      TypeSalle s{0, ANombre == 1 ? APrefixe : APrefixe + QString::number(i), int32_t(i)};
      static_cast<TNetXi*>(base->GetNetDonneeParNom(QStringLiteral("SALLES")))->Creer(&s);
    }
    t->Commit();
  }
  QStringList Noms() const {
    QStringList noms;
    for (uint32_t n : baseXi->Salles->Numeros()) noms << baseXi->Salles->Lire(n).Nom;
    return noms;
  }

  std::unique_ptr<TBaseEssai> baseXi = NouvelleBaseXi<TBaseEssai>();
  Ptr<TInstanciateurFichierDisque> instanciateur = Nouveau<TInstanciateurFichierDisque>();
  TGestionnaireInvocateursMultiples application;
  Detenu<TNetBaseTransDisque> base;
  TFichierNetBase* fichier = nullptr;
};

}  // namespace ks::essai
