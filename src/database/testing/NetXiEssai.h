// A stored-table descriptor for tests, benchmarks and fuzz targets of the
// database library: the rooms of BaseEssai.h in a stored layout of their
// own, a base's state set that a test sets, and an active work session.
//  - TNetXiSalles: names listed in NomsSansConversion cannot be stored (the
//    conversion raises), names in NomsSignales are stored with an error,
//    names in NomsAbandonnes are skipped when read; every hook writes itself
//    down in Journal.
// Only tests, benchmarks and fuzz targets include this folder.
#pragma once

#include <QStringList>
#include <span>

#include "database/donnees/NetXi.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/testing/BaseEssai.h"

namespace ks::essai {


// The stored layout of a room.
struct TypeSalleStockee {
  uint32_t Ident;
  QString Nom;
  int32_t Capacite;
};
KS_TYPE_RECORD(TypeSalleStockee, Ident, Nom, Capacite)

class TInfosBaseNetXi : public TObjetInterfacable, public virtual IInfosNetBase {
  KS_CLASSE(TInfosBaseNetXi, TObjetInterfacable)
  KS_INTERFACES(IInfosNetBase)
 public:
  TInfosBaseNetXi() : TObjetInterfacable(true) {}
  uint32_t EtatsBase = 0;
  TypeVersion GetVersionFichier() override { return {}; }
  TypeVersion GetVersionDonnees() override { return {}; }
  uint32_t Etats() override { return EtatsBase; }
  uint8_t GetProduitFichierLu() override { return 0; }
  TypeVersion GetVersionProgramme() override { return {}; }
  int32_t GetValeurTousDroits() override { return 0; }
  bool LectureFluxRecu() override {
    return EtatPresent(EtatsBase, EtatNetBaseFluxRecu) && !EtatPresent(EtatsBase, EtatNetBaseFluxRecuComplet);
  }
  bool GetFlagBase0() override { return false; }
  bool EstBaseExemple() override { return false; }
  void SetFlagBase0(bool) override {}
  void SetBaseExemple(bool) override {}
};

class TSessionNetXi : public TNetSessionDeTravail {
  KS_CLASSE(TSessionNetXi, TNetSessionDeTravail)
 public:
  using TNetSessionDeTravail::TNetSessionDeTravail;
  bool EstActive() override { return true; }
};

inline QString NumerosTexte(std::span<const uint32_t> ANumeros) {
  QStringList t;
  for (uint32_t n : ANumeros) t << QString::number(n);
  return t.join(',');
}

// The descriptor of the rooms: names listed in NomsSansConversion cannot be
// stored, names in NomsAbandonnes are skipped when read, names in
// NomsRejetes are left out when read with an error said; every hook is
// written down.
class TNetXiSalles : public TNetXi {
  KS_CLASSE(TNetXiSalles, TNetXi)
 public:
  using TNetXi::TNetXi;
  QStringList Journal;
  QStringList NomsSansConversion;
  QStringList NomsSignales;  // converted, with an error answered
  QStringList NomsAbandonnes;
  QStringList NomsRejetes;

  Ptr<ISerialisateurParametre> CreerSerialisateurEnregistrement(bool AChiffre) override {
    return GetSerialisateurEnregistrement<TypeSalleStockee>(sizeof(TypeSalleStockee), AChiffre);
  }
  void ConvertirEnArticle(const void* AEnregistrement, void* ARecord, Ptr<IResultat>& AErreur,
                          TypeActionNetXi) override {
    const auto& stockee = *static_cast<const TypeSalleStockee*>(AEnregistrement);
    if (NomsAbandonnes.contains(stockee.Nom)) {
      AErreur = Nouveau<TErreurAbandonLectureArticle>(QStringLiteral("abandon"));
      return;
    }
    if (NomsRejetes.contains(stockee.Nom)) {
      AErreur = Nouveau<TErreurRejetLectureArticle>(QStringLiteral("rejet ") + stockee.Nom);
      return;
    }
    if (!ARecord) return;
    auto& salle = *static_cast<TypeSalle*>(ARecord);
    salle.Ident = stockee.Ident;
    salle.Nom = stockee.Nom;
    salle.Capacite = stockee.Capacite;
  }
  void ConvertirEnEnregistrement(const void* ARecord, void* AEnregistrement, Ptr<IResultat>& AErreur, uint32_t,
                                 bool) override {
    const auto& salle = *static_cast<const TypeSalle*>(ARecord);
    if (NomsSansConversion.contains(salle.Nom))
      throw EExceptionSerialisationArticle(Ptr<IResultat>(Nouveau<TErreur>(QStringLiteral("conversion refusée"))).get());
    if (NomsSignales.contains(salle.Nom)) AErreur = Nouveau<TErreur>(QStringLiteral("signalée"));
    auto& stockee = *static_cast<TypeSalleStockee*>(AEnregistrement);
    stockee.Ident = salle.Ident;
    stockee.Nom = salle.Nom;
    stockee.Capacite = salle.Capacite;
  }
  void AvantOperation(TypeActionNetXi AAction, uint32_t ANumero, const void*,
                      std::span<const uint32_t> ANumeros) override {
    Journal << QStringLiteral("Avant %1 %2 [%3]").arg(int(AAction)).arg(ANumero).arg(NumerosTexte(ANumeros));
  }
  void NotifierOperation(TypeActionNetXi AAction, uint32_t ANumero) override {
    Journal << QStringLiteral("Notifier %1 %2").arg(int(AAction)).arg(ANumero);
  }
  void EnregistrerCommande(TypeActionNetXi AAction, std::span<const uint32_t> ANumeros) override {
    QStringList existants;
    for (uint32_t n : ANumeros) existants << (Table()->ArticleExiste(n) ? "oui" : "non");
    Journal << QStringLiteral("Commande %1 [%2] %3").arg(int(AAction)).arg(NumerosTexte(ANumeros), existants.join(','));
  }
  void EtatActive(int AEtat) override {
    Journal << QStringLiteral("EtatActive %1 %2").arg(AEtat).arg(EtatPresent(InfosNetBase()->Etats(), AEtat));
  }
  void EtatDesactive(int AEtat) override {
    Journal << QStringLiteral("EtatDesactive %1 %2").arg(AEtat).arg(EtatPresent(InfosNetBase()->Etats(), AEtat));
  }
  void AvantTraitementCommande(TypeActionNetXi AAction, uint32_t ANumero) override {
    Journal << QStringLiteral("AvantCommande %1 %2").arg(int(AAction)).arg(ANumero);
  }
  void ApresTraitementCommande(TypeActionNetXi AAction, uint32_t ANumero) override {
    Journal << QStringLiteral("ApresCommande %1 %2").arg(int(AAction)).arg(ANumero);
  }
};

}  // namespace ks::essai
