#include "model/tables/TableKS_Authentifiant.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/serialisation/InfosChamps.h"
#include "core/text/Collation.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

namespace {

// The key of a clear login: the collation's primary strength (case and
// accents ignored). Unreadable when no collator opens.
TCleTriLogin CleDeLoginEnClair(const QByteArray& ABloc, const QString& AClair) {
  TCleTriLogin cle;
  cle.Bloc = ABloc;
  cle.Cle = CleTriTexteVariante(AClair, true, true, false);
  cle.Lisible = !cle.Cle.isEmpty();
  return cle;
}

// Bytes in order: the first difference decides, a prefix first.
int32_t ComparerOctetsLogin(const QByteArray& A, const QByteArray& B) {
  const int r = std::memcmp(A.constData(), B.constData(), std::size_t(std::min(A.size(), B.size())));
  if (r != 0) return r < 0 ? -1 : 1;
  return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

}  // namespace

const TCleTriLogin& CleTriLogin(const TypeLoginChiffre& ALogin) {
  // The key holds a shared copy of its block: the same bytes in the same
  // place are the usual case, checked without reading them.
  const TCleTriLogin* gardee = ALogin.FCleTri.get();
  const bool valide = gardee && ((gardee->Bloc.constData() == ALogin.FValeurChiffree.constData() &&
                                  gardee->Bloc.size() == ALogin.FValeurChiffree.size()) ||
                                 gardee->Bloc == ALogin.FValeurChiffree);
  if (!valide) {
    QString clair;
    if (ALogin.FValeurChiffree.isEmpty()) {
      ALogin.FCleTri = std::make_shared<TCleTriLogin>(CleDeLoginEnClair(ALogin.FValeurChiffree, clair));
    } else if (TryDechiffrerValeur(ALogin.FValeurChiffree, clair)) {
      ALogin.FCleTri = std::make_shared<TCleTriLogin>(CleDeLoginEnClair(ALogin.FValeurChiffree, clair));
      EffacerTexteClair(clair);
    } else {
      ALogin.FCleTri = std::make_shared<TCleTriLogin>(TCleTriLogin{ALogin.FValeurChiffree, {}, false});
    }
  }
  return *ALogin.FCleTri;
}

int32_t ComparerLoginsChiffres(const void* A, const void* B) {
  const auto& a = *static_cast<const TypeLoginChiffre*>(A);
  const auto& b = *static_cast<const TypeLoginChiffre*>(B);
  if (&a == &b) return 0;
  const bool recherche = (a.FCleTri && a.FCleTri->Recherche) || (b.FCleTri && b.FCleTri->Recherche);
  if (!recherche && a.FValeurChiffree == b.FValeurChiffree) return 0;
  const TCleTriLogin& cleA = CleTriLogin(a);
  const TCleTriLogin& cleB = CleTriLogin(b);
  if (cleA.Lisible != cleB.Lisible) return cleA.Lisible ? -1 : 1;
  if (!cleA.Lisible) return ComparerOctetsLogin(a.FValeurChiffree, b.FValeurChiffree);
  return ComparerOctetsLogin(cleA.Cle, cleB.Cle);
}

void DefinirLoginRecherche(TypeLoginChiffre& ALogin, const QString& AClair) {
  QString texte = Trim(AClair);
  ALogin.FValeurChiffree.clear();
  ALogin.FModeComparaison = ModeComparaisonSansCasse;
  TCleTriLogin cle = CleDeLoginEnClair(ALogin.FValeurChiffree, texte);
  cle.Recherche = true;
  ALogin.FCleTri = std::make_shared<TCleTriLogin>(std::move(cle));
  EffacerTexteClair(texte);
}

const TSchemaTable& TXiAuthentifiant_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiAuthentifiant"),
      .Index = {IndexUnique({"Login", "GenreAuthentifiant", "GenreConnexion"}),
                IndexUnique({"NumeroIndividu", "GenreAuthentifiant", "GenreConnexion"}),
                IndexNonUnique({"GenreAuthentifiant", "GenreConnexion"}),
                IndexNonUnique({"NumeroIndividu", "GenreConnexion"})},
      .References = {ReferenceParGenre(TypeInfo<TypeGenreConnexion>(), "GenreConnexion", "NumeroIndividu", ZeroRefuse)},
      .TablesGardees = {"TXiEleve", "TXiPersonnel", "TXiResponsable", "TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroIndividu")},
  };
  return schema;
}

void TXiAuthentifiant_Base::AfterConstruction() {
  // Before the indexes are made: they take the field's comparison then.
  GetInfosChamps()->GetInfoChamp(QStringLiteral("Login"))->FComparateur = &ComparerLoginsChiffres;
  TXiSchema::AfterConstruction();
}

uint32_t TXiAuthentifiant_Base::NumeroIndividuParLogin(const QString& ALogin, TypeGenreConnexion AGenreConnexion) {
  TypeLoginChiffre login;
  DefinirLoginRecherche(login, ALogin);
  const uint32_t numero = NumeroParLogin(login, TypeGenreAuthentifiant::GAut_Net, AGenreConnexion);
  return numero ? Lire(numero).NumeroIndividu : 0;
}

void TXiAuthentifiant_Base::LoginUnique(const QString& ATexte, TypeGenreConnexion AGenreConnexion, QString& ALogin) {
  QString base = ATexte;
  base.remove(QLatin1Char(' '));
  QString candidat = base;
  TypeLoginChiffre login;
  DefinirLoginRecherche(login, candidat);
  for (int64_t compteur = 1; NumeroParLogin(login, TypeGenreAuthentifiant::GAut_Net, AGenreConnexion) != 0;) {
    candidat = base + QString::number(++compteur);
    DefinirLoginRecherche(login, candidat);
  }
  ALogin = candidat;
}

}  // namespace ks
