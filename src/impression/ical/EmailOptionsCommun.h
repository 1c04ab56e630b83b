// The mail options every print shares: the subject and body templates of the
// mails sent from each kind of list, those of a mail about a course without
// information, and the recipients already used.
//
// Both classes read and write themselves in a property tree (TProprietes):
// reading takes each key only when present (a value of another kind raises
// the tree's EExceptionProprieteTypeMismatch, the options keeping what was
// read before); writing adds every key to a tree expected without them.
//
// The recipients are written as "EmailsDestinataires.No<i>.Nom" and
// ".Email" for each position i from 0, and read back in the tree's order of
// names (No0, No1, No10, No11, No2 ...), each added as AjouterElement adds
// (an empty or repeated address is dropped).
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "core/objects/Objet.h"

namespace ks {

class TProprietes;

// The recipients: no two of one address (compared exactly), none without one.
class TTableEmailDestinataires : public TObject {
  KS_CLASSE_DECLAREE(TTableEmailDestinataires, TObject)
 public:
  TTableEmailDestinataires() { Vider(); }

  int32_t Count() const { return int32_t(FTable.size()); }
  void Vider() { FTable.clear(); }
  bool EmailPresent(const QString& AEmail) const;
  // Appends a recipient; False, nothing changed, for an empty address or
  // one already listed.
  bool AjouterElement(const QString& ANom, const QString& AEmail);
  // The texts of the recipient at APosition (from 0). REQUIRES: a position
  // of the table (std::out_of_range otherwise).
  const QString& NomDeElement(int32_t APosition) const;
  const QString& EmailDeElement(int32_t APosition) const;
  // Appends the recipients of "EmailsDestinataires" to those held.
  void LireProps(const TProprietes& AProp);
  // "EmailsDestinataires" (made when missing) emptied, then one node per recipient.
  void EcrireProps(TProprietes& AProp) const;

 private:
  struct TDestinataire {
    QString Nom;
    QString Email;
  };
  const TDestinataire& Element(int32_t APosition) const;

  std::vector<TDestinataire> FTable;
};

class TOptionsEmailCommun : public TObject {
  KS_CLASSE_DECLAREE(TOptionsEmailCommun, TObject)
 public:
  // Where a mail is sent from.
  enum class TypeOrigineEnvoiMail : uint8_t {
    OrigineListeEtudiant,
    OrigineListeEnseignant,
    OrigineFicheCours,
    OrigineListeSalle,
    OrigineListeIntervenant,
    OrigineListeAutre
  };
  static constexpr int cNombreOrigines = 6;

  // No recipient; every template and text empty.
  TOptionsEmailCommun() = default;
  // The recipients first, then each key present.
  void LireOptions(const TProprietes& AProps);
  // The recipients, then every key ("ContenuMailCommun..."); the closing
  // flag is not written.
  void EcrireOptions(TProprietes& AProps) const;

  const QString& ObjetMail(TypeOrigineEnvoiMail AOrigineEnvoiMail) const;
  void SetObjetMail(TypeOrigineEnvoiMail AOrigineEnvoiMail, const QString& AValeur);
  const QString& ContenuMail(TypeOrigineEnvoiMail AOrigineEnvoiMail) const;
  void SetContenuMail(TypeOrigineEnvoiMail AOrigineEnvoiMail, const QString& AValeur);
  TTableEmailDestinataires& ListeDestinataire() { return FListeDestinataire; }
  const TTableEmailDestinataires& ListeDestinataire() const { return FListeDestinataire; }
  const QString& ObjetMailCoursSansInfos() const { return FObjetMailCoursSansInfos; }
  void SetObjetMailCoursSansInfos(const QString& AValeur) { FObjetMailCoursSansInfos = AValeur; }
  const QString& ContenuMailCoursSansInfos() const { return FContenuMailCoursSansInfos; }
  void SetContenuMailCoursSansInfos(const QString& AValeur) { FContenuMailCoursSansInfos = AValeur; }
  uint32_t IdentMailCoursSansInfos() const { return FIdentMailCours; }
  void SetIdentMailCoursSansInfos(uint32_t AValeur) { FIdentMailCours = AValeur; }
  // Close the window once the mail is sent (never stored).
  bool FermetureApresEnvoi() const { return FFermetureApresEnvoi; }
  void SetFermetureApresEnvoi(bool AValeur) { FFermetureApresEnvoi = AValeur; }

 private:
  struct TInfosMail {
    QString Objet;
    QString Contenu;
  };

  TTableEmailDestinataires FListeDestinataire;
  std::array<TInfosMail, cNombreOrigines> FInfosMail;
  QString FObjetMailCoursSansInfos;
  QString FContenuMailCoursSansInfos;
  uint32_t FIdentMailCours = 0;
  bool FFermetureApresEnvoi = false;
};

}  // namespace ks
