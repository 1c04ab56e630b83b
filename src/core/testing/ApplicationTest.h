// Test doubles of the application framework that tests share: a command
// line of the test's own, an application service that writes a journal, and
// a simple-message handler that records what it is asked.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QHash>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/GestionnaireRepertoires.h"
#include "core/application/LigneDeCommande.h"
#include "core/application/MessagesSimples.h"
#include "core/application/ServicesApplication.h"

namespace ks::test {

// While it lives, the command line is AParametres (the program's path
// first), or the process's own until Definir; the process's own is back
// after it.
class TLigneDeCommandeTest {
 public:
  TLigneDeCommandeTest() = default;
  explicit TLigneDeCommandeTest(QStringList AParametres) { Definir(std::move(AParametres)); }
  ~TLigneDeCommandeTest() { TLigneDeCommande::DefinirParametres(nullptr); }
  TLigneDeCommandeTest(const TLigneDeCommandeTest&) = delete;
  TLigneDeCommandeTest& operator=(const TLigneDeCommandeTest&) = delete;

  // Another command line, in force from now on.
  void Definir(QStringList AParametres) {
    FParametres = std::move(AParametres);
    TLigneDeCommande::DefinirParametres(&FParametres);
  }

 private:
  QStringList FParametres;
};

// An application service that writes its name in AJournal (when given) at
// each call, then answers what Action answers for that call's number (from
// 1), or Reponse without an Action. Counts its destruction in *Detruits.
class TServiceJournal : public TServiceQuarnNonReentrant {
  KS_CLASSE(TServiceJournal, TServiceQuarnNonReentrant)
 public:
  TServiceJournal(QString ANom, QStringList* AJournal, bool AReponse = true)
      : Reponse(AReponse), FNom(std::move(ANom)), FJournal(AJournal) {}
  bool Invoquer() override {
    if (FJournal) *FJournal << FNom;
    ++Appels;
    return Action ? Action(Appels) : Reponse;
  }

  std::function<bool(int)> Action;
  bool Reponse;
  int Appels = 0;
  int* Detruits = nullptr;

 protected:
  void Destroy() override {
    if (Detruits) ++*Detruits;
    TServiceQuarnNonReentrant::Destroy();
  }

 private:
  QString FNom;
  QStringList* FJournal;
};

// A simple-message handler that records each message it is asked to show and
// answers AReponse; its own option is True. Counts its destruction in
// *ADetruits when given.
class TGestionMessagesTest : public TObjetInterfacable, public virtual IGestionMessageSimple {
  KS_CLASSE(TGestionMessagesTest, TObjetInterfacable)
  KS_INTERFACES(IGestionMessageSimple)
 public:
  struct TAppel {
    bool Afficher;
    QString Texte;
    QString Titre;
    TypeMessageSimple Type;
    TypeBoutonsMessage Boutons;
    QObject* Controle;
    bool LibererApres;
    uint32_t Delai;  // 0 for AfficherMessage
  };

  explicit TGestionMessagesTest(int32_t AReponse = ResultatModalOK, int* ADetruits = nullptr)
      : TObjetInterfacable(true), FReponse(AReponse), FDetruits(ADetruits) {}

  int32_t AfficherMessage(bool AAfficher, const QString& ATexte, const QString& ATitre, TypeMessageSimple AType,
                          TypeBoutonsMessage ABoutons, QObject* AControle, bool, bool ALibererApres,
                          uint8_t) override {
    Appels.push_back({AAfficher, ATexte, ATitre, AType, ABoutons, AControle, ALibererApres, 0});
    return FReponse;
  }
  int32_t AfficherMessageTemporise(bool AAfficher, const QString& ATexte, const QString& ATitre,
                                   TypeMessageSimple AType, TypeBoutonsMessage ABoutons, QObject* AControle, bool,
                                   bool ALibererApres, uint8_t, uint32_t ADelaiMs) override {
    Appels.push_back({AAfficher, ATexte, ATitre, AType, ABoutons, AControle, ALibererApres, ADelaiMs});
    return FReponse;
  }
  bool GetOption() override { return true; }

  // The texts of the errors it was asked to show, in order.
  QStringList Erreurs() const {
    QStringList erreurs;
    for (const TAppel& appel : Appels)
      if (appel.Type == TypeMessageSimple::tmsErreur) erreurs << appel.Texte;
    return erreurs;
  }

  std::vector<TAppel> Appels;

 protected:
  void Destroy() override {
    if (FDetruits) ++*FDetruits;
    TObjetInterfacable::Destroy();
  }

 private:
  int32_t FReponse;
  int* FDetruits;
};

// A folder manager that answers the folders a test gives it, registered in
// the extension dictionary while the object lives.
class TGestionnaireRepertoireTest : public TObjetInterfacable, public virtual IGestionnaireRepertoire {
  KS_CLASSE(TGestionnaireRepertoireTest, TObjetInterfacable)
  KS_INTERFACES(IGestionnaireRepertoire)
 public:
  TGestionnaireRepertoireTest() : TObjetInterfacable(true) {}
  void AjouterRepertoire(const QString& ACode, const QString&, bool, const QString& AChemin) override {
    Repertoires.insert(ACode, AChemin);
  }
  void SupprimerRepertoire(const QString& ACode) override { Repertoires.remove(ACode); }
  QString GetCheminRepertoire(const QString& AClef) override { return Repertoires.value(AClef); }
  QString GetCodeRepertoireCategorie(const QString&) override { return {}; }
  QString ExtraireCode(const QString&) override { return {}; }
  QString DecoderChemin(const QString& AChemin) override { return AChemin; }
  QString CoderChemin(const QString& AChemin) override { return AChemin; }
  QString StatistiquesRepertoires(const QStringList&) override { return {}; }
  void Charger() override {}
  bool DecoderCheminSousRepertoire(const QString&, QString& ACheminNatif) override {
    ACheminNatif.clear();
    return false;
  }
  QHash<QString, QString> Repertoires;
};

class TEnregistrementGestionnaireRepertoireTest {
 public:
  TEnregistrementGestionnaireRepertoireTest() {
    TSingletonDictionnaireExtensions::AjouterExtension<IGestionnaireRepertoire>(IGestionnaireRepertoire::IID,
                                                                                 Gestionnaire.get());
  }
  ~TEnregistrementGestionnaireRepertoireTest() {
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireRepertoire::IID);
  }
  TEnregistrementGestionnaireRepertoireTest(const TEnregistrementGestionnaireRepertoireTest&) = delete;
  TEnregistrementGestionnaireRepertoireTest& operator=(const TEnregistrementGestionnaireRepertoireTest&) = delete;
  Ptr<TGestionnaireRepertoireTest> Gestionnaire = Nouveau<TGestionnaireRepertoireTest>();
};

}  // namespace ks::test
