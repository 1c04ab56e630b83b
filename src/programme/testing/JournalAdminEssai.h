#pragma once

// An administration journal played by the test: each entry kept as
// "<category> <kind> <text>", in order; no extract.

#include <QString>
#include <QStringList>

#include "core/objects/ObjetInterfacable.h"
#include "programme/AdminServeurPublication.h"

namespace ks::essai {

class TJournalAdminEssai : public TObjetInterfacable, public virtual IAdminJournalEvenement {
  KS_CLASSE(TJournalAdminEssai, TObjetInterfacable)
  KS_INTERFACES(IAdminJournalEvenement)
 public:
  // ALibererSeul: freed by its last reference (else the test owns it).
  explicit TJournalAdminEssai(bool ALibererSeul = true) : TObjetInterfacable(ALibererSeul) {}
  void AjouterEvenement(const QString& ACategorie, int32_t AGenre, const QString& AMessage) override {
    Entrees << QStringLiteral("%1 %2 %3").arg(ACategorie).arg(AGenre).arg(AMessage);
  }
  void AjouterEvenementObjet(const QString& ACategorie, int32_t AGenre, const IObjetEvenementAdmin& AObjet) override {
    AjouterEvenement(ACategorie, AGenre, AObjet.Texte());
  }
  QString GetJournal(const QStringList&, uint32_t) override { return {}; }
  TNoeudXml GetJournalNoeud(const QStringList&, uint32_t) override { return {}; }
  QString BaliserTexte(const QString& ATexte) override { return QStringLiteral("<*") + ATexte + QStringLiteral("*>"); }
  // The entries that start with ADebut.
  QStringList Filtre(const QString& ADebut) const {
    QStringList r;
    for (const QString& e : Entrees)
      if (e.startsWith(ADebut)) r << e;
    return r;
  }
  QStringList Entrees;
};

}  // namespace ks::essai
