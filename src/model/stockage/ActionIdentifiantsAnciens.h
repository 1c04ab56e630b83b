// The post-read action that gives a row of an older file the logins the row
// itself kept then (a login, a CAS identifier, a password): the reader hands
// the three texts over (SetInfos, kept enciphered), and once the row is
// inserted the action creates them through the base's authenticators'
// service. Students' and staff's actions derive from it.
//
// Threads: the main thread.
#pragma once

#include "core/serialisation/ValeursChiffrees.h"
#include "model/stockage/NetXiKS.h"

namespace ks {

enum class TypeGenreConnexion : uint8_t;

class TActionPLAIdentifiantsAnciensKS : public TActionPostLectureArticleKS {
  KS_CLASSE_DECLAREE(TActionPLAIdentifiantsAnciensKS, TActionPostLectureArticleKS)
 public:
  using TActionPostLectureArticleKS::TActionPostLectureArticleKS;
  // Keeps the three values enciphered and activates the action; raises
  // Exception (inactive) when no cipher is installed.
  void SetInfos(const QString& AIdentifiantConnexion, const QString& AIdentifiantCAS, const QString& AMotDePasse);

 protected:
  // The kept login, else ANom, made unique among the logins of AConnexion
  // (blanks removed, then 2, 3... appended); empty without the
  // authenticators' table.
  QString LoginUnique(const QString& ANom, TypeGenreConnexion AConnexion) const;
  // Creates ANumero's logins of AConnexion through the base's service
  // (nothing without one): ALogin with the kept password, hidden (none for
  // an empty login unless AMemeVide); a CAS login when one was kept. A
  // refused creation raises.
  void CreerIdentifiants(uint32_t ANumero, TypeGenreConnexion AConnexion, QString ALogin, bool AMemeVide);

 private:
  TypeLoginChiffre FIdentifiantConnexion;
  TypeLoginChiffre FIdentifiantCAS;
  TypeMotDePasseChiffre FMotDePasse;
};

}  // namespace ks
