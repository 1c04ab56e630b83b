// A persisted base for tests over the test base of BaseEssai.h:
//  - TFichierNetBaseDisque: a base file object over a file on disk; it
//    refuses the names listed in NomsRefuses, copies from the disk, empties
//    files, and writes down in Journal the items declared to it and the
//    partial sending switched on and off;
//  - TInstanciateurEssai: makes that file object and writes down its hooks;
//  - TNetBaseEssai: the rooms stored from version 2, the lecture halls from
//    version 3 (a 2.x base gives them only idents).
//  - TZipEssai: a zip writer that writes down the files added and refuses
//    those listed in Refuses.
// Only tests include this folder.
#pragma once

#include <QFile>
#include <QStringList>

#include "core/application/ApplicationCommune.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/CompresseurLibzip.h"
#include "database/netbase/NetBase.h"
#include "database/testing/FichierNetBaseFactice.h"
#include "database/testing/NetXiEssai.h"

namespace ks::essai {

class TFichierNetBaseDisque : public TFichierNetBaseFactice, public virtual INetEnvoiPartiel {
  KS_CLASSE(TFichierNetBaseDisque, TFichierNetBaseFactice)
  KS_INTERFACES(INetEnvoiPartiel)
 public:

  QStringList NomsRefuses;
  QStringList Journal;
  bool Ouvert = true;
  bool ReouvertureReussie = true;

  void SetNomFichier(const QString& ANom, bool) override {
    if (ANom.isEmpty()) return;
    if (NomsRefuses.contains(ANom)) throw EInOutError(QStringLiteral("nom refusé"));
    FNom = ANom;
  }
  bool EstOuvert() override { return Ouvert; }
  bool Existe() override { return TFile::Exists(FNom); }
  void RemplacerParFichierVide(const QString& ANom, Ptr<IResultat>& AErreur) override {
    Journal << QStringLiteral("Vider %1").arg(ANom);
    QFile fichier(ANom);
    if (fichier.exists() && !fichier.open(QIODevice::WriteOnly | QIODevice::Truncate))
      AErreur = Nouveau<TErreur>(QStringLiteral("vidage impossible"));
  }
  void Copier(const QString& ACible, bool ADepuisDisque, Ptr<IResultat>& AErreur) override {
    Journal << QStringLiteral("Copier %1 %2").arg(ACible).arg(ADepuisDisque);
    if (!ADepuisDisque || !CopierFichier(FNom, ACible, true)) AErreur = Nouveau<TErreur>(QStringLiteral("copie impossible"));
  }
  bool AjouterAZip(TCompresseurZip* AZip) override { return Existe() && AZip->AjouterFichier(FNom, true, QString()); }
  void Reouvrir(bool AAutorise) override {
    if (Ouvert) return;
    if (!AAutorise) throw EInOutError(QStringLiteral("Fichier ouvert invalide"));
    Ouvert = ReouvertureReussie;
  }
  void DeclarerNetDonnee(TCustomNetDonnee* ADonnee) override {
    Journal << QStringLiteral("Declarer %1").arg(ADonnee->NomDonnee());
  }
  // No format reads or writes this file (the parameter hooks do nothing).

  void DebutEnvoiPartiel() override { Journal << QStringLiteral("DebutEnvoiPartiel"); }
  void FinEnvoiPartiel() override { Journal << QStringLiteral("FinEnvoiPartiel"); }
  bool GetEnvoiPartiel() override { return FEnvoiPartiel; }
  void SetEnvoiPartiel(bool AValeur) override {
    if (AValeur == FEnvoiPartiel) return;
    FEnvoiPartiel = AValeur;
    if (AValeur)
      DebutEnvoiPartiel();
    else
      FinEnvoiPartiel();
  }

 private:
  bool FEnvoiPartiel = false;
};

class TInstanciateurEssai : public TCustomInstanciateurBase {
  KS_CLASSE(TInstanciateurEssai, TCustomInstanciateurBase)
 public:
  QStringList Journal;
  // The file object made last (kept alive by its base).
  TFichierNetBaseDisque* Fichier = nullptr;

  void ApresOuverture(TNetBase*) override { Journal << QStringLiteral("ApresOuverture"); }
  void AvantFermeture(TNetBase*) override { Journal << QStringLiteral("AvantFermeture"); }
  void Instancier(int32_t, std::unique_ptr<TBaseXi>&, Detenu<TNetBase>&) override {}
  Ptr<IInterlocuteur> GetInterlocuteurPublication() override { return nullptr; }
  Ptr<IFichierNetBase> CreerFichierNetBase(TNetBase*, TGestionnaireInvocateursMultiples*) override {
    Ptr<TFichierNetBaseDisque> fichier = Nouveau<TFichierNetBaseDisque>();
    Fichier = fichier.get();
    return fichier;
  }
  Ptr<ISessionDeTravail> CreerSessionDeTravail(TGestionnaireInvocateursMultiples* AGestionnaire, TNetBase* ANetBase,
                                               IControleBase*) override {
    return Nouveau<TSessionNetXi>(AGestionnaire, static_cast<IInfosNetBase*>(ANetBase));
  }
};

class TNetBaseEssai : public TNetBase {
  KS_CLASSE(TNetBaseEssai, TNetBase)
 public:
  using TNetBase::TNetBase;

  // How many times the items were made.
  int32_t Creations = 0;

  void CreerNetDonnees() override {
    ++Creations;
    CreerNetXi<TNetXiSalles>(TTableSalles::Class(), {2, 0}, QStringLiteral("Salles"));
    CreerNetXi<TNetXiSalles>(TTableAmphis::Class(), {3, 0}, QStringLiteral("Amphis"));
  }

 protected:
  Detenu<TNetBase> NouvelleBaseMemeClasse(int32_t ATousDroits, TGestionnaireInvocateursMultiples* AGestionnaire,
                                          TCustomInstanciateurBase* AInstanciateur, uint32_t AFlags,
                                          TBaseXi* ABaseXi) override {
    return NouveauDetenu<TNetBaseEssai>(ATousDroits, AGestionnaire, AInstanciateur, AFlags, ABaseXi);
  }
};

class TZipEssai : public TCompresseurZip {
  KS_CLASSE(TZipEssai, TCompresseurZip)
 public:
  QStringList Ajoutes;
  QStringList Refuses;
  bool Leve = false;  // the next addition raises

  void OuvrirArchive(const QString&, bool) override {}
  bool AjouterFichier(const QString& ANom, bool, const QString&) override {
    if (Leve) throw EInOutError(QStringLiteral("archive pleine"));
    if (Refuses.contains(ANom)) return false;
    Ajoutes << ANom;
    return true;
  }
};

}  // namespace ks::essai
