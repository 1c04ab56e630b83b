// A small in-memory base for tests and benchmarks, and the doubles of what
// the persisted base gives an in-memory base:
//  - TGestionnaireTransactionsEssai: a transaction manager (IBaseTrans) that
//    makes in-memory transactions and keeps the current one; it can be told
//    that the base grants every right;
//  - TPersistanceParametresEssai: a parameter set's persistence that records
//    the changes handed to it, and says whether the base records commands;
//  - TBaseEssai: three tables (rooms, lecture halls, a kind of room; courses,
//    which refer to a room), one parameter set (TParametresEssai), a query
//    object of each kind; each building step writes its name into Journal.
//  - TEcouteurEssai: a subscriber that writes down the paths it hears.
// Only tests and benchmarks include this folder.
#pragma once

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

#include "core/serialisation/Formatter.h"
#include "database/base/BaseXi.h"
#include "database/base/ParametresBase.h"
#include "database/base/PublisherBaseXi.h"
#include "database/base/TransactionBaseMemoire.h"
#include "database/xi/XiClientServeur.h"

namespace ks::essai {

struct TypeSalle {
  uint32_t Ident;
  QString Nom;
  int32_t Capacite;
};
KS_TYPE_RECORD(TypeSalle, Ident, Nom, Capacite)

struct TypeCours {
  uint32_t Ident;
  QString Matiere;
  uint32_t Salle;  // an article of the rooms, by number; 0 for none
  int32_t Duree;
};
KS_TYPE_RECORD(TypeCours, Ident, Matiere, Salle, Duree)

// What the building steps of TBaseEssai and its tables write down.
using TJournalEssai = QStringList;

class TTableSalles : public TXiClientServeur<TypeSalle> {
  KS_CLASSE(TTableSalles, TXiClientServeur<TypeSalle>)
};

// Lecture halls: rooms of a kind of their own (a table class deriving from another).
class TTableAmphis : public TTableSalles {
  KS_CLASSE(TTableAmphis, TTableSalles)
};

class TTableCours : public TXiClientServeur<TypeCours> {
  KS_CLASSE(TTableCours, TXiClientServeur<TypeCours>)
 public:
  TBaseXi* Base = nullptr;
  TJournalEssai* Journal = nullptr;
  // The rooms are found through the base: every table exists by now.
  void DeclarerReferencements() override {
    if (Journal) Journal->append(QStringLiteral("DeclarerReferencements %1/%2").arg(Base->NombreTables()).arg(3));
    DeclarerReferencement(QStringLiteral("Salle"), Base->GetTableFromType(TTableSalles::Class()), true);
  }
  void ApresDeclarerReferencements() override {
    if (Journal) Journal->append(QStringLiteral("ApresDeclarerReferencements"));
  }
};

// A parameter set of four values; setters numbered 0 to 3 in declaration order.
class TParametresEssai : public TParametresBase {
  KS_CLASSE(TParametresEssai, TParametresBase)
 public:
  bool ArchivageActif() const { return FArchivageActif; }
  const QString& NomSite() const { return FNomSite; }
  int32_t Delai() const { return FDelai; }
  const TIntegerDynArray& Semaines() const { return FSemaines; }

  void SetArchivageActif(bool AArchivageActif) {
    ModifierValeur<TParametreBooleen>(FArchivageActif, AArchivageActif, 0, QStringLiteral("AArchivageActif"),
                                      QStringLiteral("ARCHIVAGEACTIF"));
  }
  void SetNomSite(const QString& ANomSite) {
    ModifierValeur<TParametreString>(FNomSite, ANomSite, 1, QStringLiteral("ANomSite"), QStringLiteral("NOMSITE"));
  }
  void SetDelai(int32_t ADelai) {
    ModifierValeur<TParametreInteger>(FDelai, ADelai, 2, QStringLiteral("ADelai"), QStringLiteral("DELAI"));
  }
  void SetSemaines(const TIntegerDynArray& ASemaines) {
    ModifierValeur<TParametreIntegerArray>(FSemaines, ASemaines, 3, QStringLiteral("ASemaines"),
                                           QStringLiteral("SEMAINES"));
  }

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override {
    TMethodesBooleen::Serialiser(FArchivageActif, AFormateur, AFormat);
    TMethodesString::Serialiser(FNomSite, AFormateur, AFormat);
    TMethodesInteger::Serialiser(FDelai, AFormateur, AFormat);
    TMethodesIntegerArray::Serialiser(FSemaines, AFormateur, AFormat);
  }
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override {
    TMethodesBooleen::Deserialiser(FArchivageActif, AFormateur, AFormat);
    TMethodesString::Deserialiser(FNomSite, AFormateur, AFormat);
    TMethodesInteger::Deserialiser(FDelai, AFormateur, AFormat);
    TMethodesIntegerArray::Deserialiser(FSemaines, AFormateur, AFormat);
  }
  void InitialiserValeursParDefaut() override {
    SetArchivageActif(false);
    SetNomSite(QStringLiteral("Site principal"));
    SetDelai(30);
    SetSemaines({});
  }
  void AppliquerModification(uint32_t ANumeroModification, const TDictionnaireParametres& AParametres) override {
    switch (ANumeroModification) {
      case 0: SetArchivageActif(AParametres.GetBooleen(QStringLiteral("AArchivageActif"))); break;
      case 1: SetNomSite(AParametres.GetString(QStringLiteral("ANomSite"))); break;
      case 2: SetDelai(AParametres.GetInteger(QStringLiteral("ADelai"))); break;
      case 3: SetSemaines(AParametres.GetIntegerArray(QStringLiteral("ASemaines"))); break;
      default: break;
    }
  }

 private:
  bool FArchivageActif = false;
  QString FNomSite;
  int32_t FDelai = 0;
  TIntegerDynArray FSemaines;
};

class TRequetesEssai : public TRequetesXi {
  KS_CLASSE(TRequetesEssai, TRequetesXi)
};

class TRequetesVisuEssai : public TRequetesVisu {
  KS_CLASSE(TRequetesVisuEssai, TRequetesVisu)
};

class TBaseEssai : public TBaseXi {
  KS_CLASSE(TBaseEssai, TBaseXi)
 public:
  explicit TBaseEssai(int32_t AOption = 0) : TBaseXi(AOption) {}

  TJournalEssai Journal;
  TParametresEssai* Parametres = nullptr;
  TTableSalles* Salles = nullptr;
  TTableAmphis* Amphis = nullptr;
  TTableCours* Cours = nullptr;

 protected:
  void CreerParametres() override {
    Journal.append(QStringLiteral("CreerParametres"));
    Parametres = NouveauxParametres<TParametresEssai>();
  }
  void CreerTables() override {
    Journal.append(QStringLiteral("CreerTables"));
    Salles = NouvelleTable<TTableSalles>();
    Amphis = NouvelleTable<TTableAmphis>();
    Cours = NouvelleTable<TTableCours>();
    Cours->Base = this;
    Cours->Journal = &Journal;
  }
  void AssocierGenresEtTables() override { Journal.append(QStringLiteral("AssocierGenresEtTables")); }
  void CreerRequetes() override {
    Journal.append(QStringLiteral("CreerRequetes"));
    AjouterRequetes(NouveauDetenu<TRequetesEssai>());
  }
  void CreerRequetesVisu() override {
    Journal.append(QStringLiteral("CreerRequetesVisu"));
    AjouterRequetes(NouveauDetenu<TRequetesVisuEssai>());
  }
};

// The transaction manager of one base: in-memory transactions, the current
// one kept. Explicitly freed (NouveauDetenu); when it goes it rolls back what
// is still open and leaves the base without manager.
class TGestionnaireTransactionsEssai : public TObjetInterfacable, public virtual IBaseTrans {
  KS_CLASSE(TGestionnaireTransactionsEssai, TObjetInterfacable)
  KS_INTERFACES(IBaseTrans)
 public:
  explicit TGestionnaireTransactionsEssai(TBaseXi* ABaseXi) : TObjetInterfacable(false), FBaseXi(ABaseXi) {}
  // Binds itself to the base and to its parameter sets, as a persisted base does.
  void AfterConstruction() override {
    TObjetInterfacable::AfterConstruction();
    TSetupBaseXi::SetTransactionBase(*FBaseXi, this);
    for (int32_t i = 0; i < FBaseXi->NombreParametres(); ++i)
      FBaseXi->GetParametresBaseFromIndex(i)->SetTransactionBase(this);
  }

  void CreerTransaction(bool ASimulation, Ptr<ITransactionBase>& ATransaction) override {
    ATransaction = Nouveau<TTransactionBaseMemoire>(static_cast<IBaseTrans*>(this), ASimulation, FBaseXi);
  }
  void GetTransactionCourante(Ptr<ITransactionBase>& ATransaction) override { ATransaction = FCourante; }
  void SetTransactionCourante(ITransactionBase* ATransaction) override { FCourante = ATransaction; }
  bool EnSimulation() override { return FTousDroits || (FCourante && FCourante->EstSimulation()); }
  TGestionnaireInvocateursMultiples* GetGestionnaireInvocateurs() override {
    return FBaseXi->GestionnaireInvocateurs();
  }

  // The base grants every right (an auxiliary base).
  bool FTousDroits = false;

 protected:
  void Destroy() override {
    for (int i = 0; FCourante && i < 1000; ++i) {
      try {
        FCourante->Rollback();
      } catch (const Exception&) {
        // A forgotten end is reported by the rollback that found it; go on.
      }
    }
    FCourante = nullptr;
    if (FBaseXi->TransactionBase() == this) TSetupBaseXi::SetTransactionBase(*FBaseXi, nullptr);
    for (int32_t i = 0; i < FBaseXi->NombreParametres(); ++i)
      if (FBaseXi->GetParametresBaseFromIndex(i)->TransactionBase() == this)
        FBaseXi->GetParametresBaseFromIndex(i)->SetTransactionBase(nullptr);
    TObjetInterfacable::Destroy();
  }

 private:
  TBaseXi* FBaseXi;
  Ptr<ITransactionBase> FCourante;
};

// A parameter set's persistence that records what it is handed.
class TPersistanceParametresEssai : public TObjetInterfacable, public virtual IPersistanceParametresBase {
  KS_CLASSE(TPersistanceParametresEssai, TObjetInterfacable)
  KS_INTERFACES(IPersistanceParametresBase)
 public:
  TPersistanceParametresEssai() : TObjetInterfacable(true) {}

  struct TModification {
    uint32_t Numero;
    QStringList Noms;  // the parameters' names, in order
    std::vector<Ptr<ICustomParametre>> Parametres;
    bool Forcer;
  };

  void EnregistrerModification(uint32_t ANumeroModification, std::span<const Ptr<ICustomParametre>> AParametres,
                               bool AForcer) override {
    TModification m{ANumeroModification, {}, {AParametres.begin(), AParametres.end()}, AForcer};
    for (const auto& p : AParametres) m.Noms.append(p->GetNom());
    Modifications.push_back(std::move(m));
  }
  bool SansCommandeModification() override { return !AvecCommandes; }
  int32_t ValeurTousDroitsBase() override { return 0; }
  QString NomFichierBase() override { return {}; }
  bool BaseChargee() override { return false; }

  bool AvecCommandes = true;
  std::vector<TModification> Modifications;
};

// Writes down every event it hears: the path below its subscription, joined by "/".
struct TEcouteurEssai {
  QStringList Recus;
  void Recevoir(TPublisher*, std::span<const QString> AEvenement, void*) {
    QStringList chemin;
    for (const QString& s : AEvenement) chemin.append(s);
    Recus.append(chemin.join(QLatin1Char('/')));
  }
  TypeCallbackNotification Callback() { return Methode<&TEcouteurEssai::Recevoir>(this); }
};

}  // namespace ks::essai
