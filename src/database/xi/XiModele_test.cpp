// The table and its indexes against a plain model, on seeded random work.
//
// The model is a map from article number to record, with a stack of copies
// for the open levels. Each step does one random operation on both (creation,
// modification, deletion, deletion of a list below and above the batch
// threshold, emptying, levels begun, committed and rolled back, merged or
// not), then checks the table against the model: numbers, records, the next
// number and the holes, the order of every index (key, then number) and its
// own order check. Refusals by a unique index must change nothing. Two of
// the indexes lead with a text (the collation without case), over texts
// that share long beginnings and differ by case, accents or characters the
// collation ignores.
//
// The test suite runs a few seeds of a bounded number of steps. For more:
//   KS_XI_MODELE_PAS=200000 ks_database_tests --gtest_filter='XiModele.*'
// runs that many steps per seed, and KS_XI_MODELE_GRAINE=<n> runs only seed n
// (a failure prints its seed and step, and the last operations).
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <random>

#include "core/options/OptionsLibrairies.h"
#include "core/text/Collation.h"
#include "database/xi/IndexXi.h"

namespace ks::essai {
struct TypeLigneModele {
  int32_t Cle;     // unique index
  int32_t Groupe;  // non-unique index; key of the index of the inactive records
  int32_t Code;    // key of the index of the active records, unique among them
  bool Actif;
  QString Texte;  // key of a non-unique index, and of the index of the inactive records, unique among them
};
KS_TYPE_RECORD(TypeLigneModele, Cle, Groupe, Code, Actif, Texte)
}  // namespace ks::essai

namespace ks {
namespace {

using essai::TypeLigneModele;
using TTableModele = TXi<TypeLigneModele>;
using TIndexModele = TIndexComparaison<TypeLigneModele>;
using TArticlesModele = std::map<uint32_t, TypeLigneModele>;

constexpr int32_t NbCles = 400;
constexpr int32_t NbGroupes = 8;
constexpr int32_t NbCodes = 100;
constexpr int PasParDefaut = 1500;
constexpr uint32_t GrainesParDefaut[] = {1, 2, 3};

bool MemeLigneModele(const TypeLigneModele& a, const TypeLigneModele& b) {
  return a.Cle == b.Cle && a.Groupe == b.Groupe && a.Code == b.Code && a.Actif == b.Actif && a.Texte == b.Texte;
}

QString TexteLigneModele(const TypeLigneModele& r) {
  return QStringLiteral("{cle %1, groupe %2, code %3, %4, \"%5\"}")
      .arg(r.Cle)
      .arg(r.Groupe)
      .arg(r.Code)
      .arg(r.Actif ? "actif" : "inactif")
      .arg(r.Texte);
}

QString TexteNumerosModele(const TCardinalDynArray& ANumeros) {
  QStringList s;
  for (uint32_t n : ANumeros) s << QString::number(n);
  return "[" + s.join(", ") + "]";
}

// The model: what the table must hold.
struct TModeleXi {
  TArticlesModele Articles;
  std::vector<TArticlesModele> Niveaux;  // the articles when each open level began

  // The smallest hole below the highest number, else the count plus one.
  uint32_t ProchainNumero() const {
    uint32_t attendu = 1;
    for (const auto& [numero, r] : Articles) {
      if (numero != attendu) return attendu;
      ++attendu;
    }
    return attendu;
  }
  int32_t NombreTrous() const { return Articles.empty() ? 0 : int32_t(Articles.rbegin()->first - Articles.size()); }
  // A unique index refuses R for the article ASauf (0 for a creation).
  bool Refuse(const TypeLigneModele& R, uint32_t ASauf) const {
    for (const auto& [numero, r] : Articles) {
      if (numero == ASauf) continue;
      if (r.Cle == R.Cle) return true;
      if (R.Actif && r.Actif && r.Code == R.Code) return true;
      if (!R.Actif && !r.Actif && ComparerTextesParCollateur(r.Texte, R.Texte) == 0) return true;
    }
    return false;
  }
  // The numbers an index lists: the records AGarder keeps, in the key order
  // AAvant gives, then by number.
  template <class Garder, class Avant>
  TCardinalDynArray Ordre(Garder AGarder, Avant AAvant) const {
    std::vector<std::pair<const TypeLigneModele*, uint32_t>> entrees;
    for (const auto& [numero, r] : Articles)
      if (AGarder(r)) entrees.emplace_back(&r, numero);
    std::stable_sort(entrees.begin(), entrees.end(),
                     [&](const auto& a, const auto& b) { return AAvant(*a.first, *b.first); });
    TCardinalDynArray ordre;
    for (const auto& e : entrees) ordre.push_back(e.second);
    return ordre;
  }
};

// Turns on the order check of every index while it lives.
class TVerificationIndexModele {
 public:
  TVerificationIndexModele() : FAvant(OptionsLibrairies.xi.verifindexes) { OptionsLibrairies.xi.verifindexes = true; }
  ~TVerificationIndexModele() { OptionsLibrairies.xi.verifindexes = FAvant; }

 private:
  bool FAvant;
};

// One run: a table, its four indexes, the model and the random source.
class TEssaiModele {
 public:
  explicit TEssaiModele(uint32_t AGraine) : FAlea(AGraine) {
    FUniques = CreerIndex({"Cle"}, GetDeclIndexStandard(true));
    FGroupes = CreerIndex({"Groupe"}, GetDeclIndexStandard(false));
    FActifs = CreerIndex({"Code"}, CreerDeclIndex(*FTable, "Actif", true));
    FInactifs = CreerIndex({"Groupe"}, CreerDeclIndex(*FTable, "!Actif", false));
    FTextes = CreerIndex({"Texte", "!Groupe"}, GetDeclIndexStandard(false));
    FTextesInactifs = CreerIndex({"!Texte"}, CreerDeclIndex(*FTable, "!Actif", true));
  }

  // Runs ANombre steps; answers the first discrepancy, with the step it came at.
  std::optional<QString> Executer(int ANombre) {
    int rafale = 0;
    for (int pas = 1; pas <= ANombre; ++pas) {
      std::optional<QString> ecart = Pas();
      // Now and then a run of steps with nothing read between them: the
      // non-unique indexes gather pending entries (across levels too), all
      // sorted in at the next read.
      if (!ecart && rafale > 0) {
        --rafale;
        continue;
      }
      if (Hasard(40) == 0) {
        rafale = int(8 + Hasard(60));
        Noter(QStringLiteral("(%1 steps unread)").arg(rafale));
      }
      if (!ecart) ecart = Comparer(pas % 50 == 0);
      if (ecart) return QStringLiteral("step %1: %2").arg(pas).arg(*ecart);
    }
    // Every level closed, one way or the other, then checked once more.
    while (!FModele.Niveaux.empty()) {
      const bool commit = Hasard(2) == 0;
      Noter(commit ? "Commit" : "Rollback");
      if (commit)
        Commit();
      else
        Rollback();
      if (auto ecart = Comparer(true)) return QStringLiteral("closing the levels: %1").arg(*ecart);
    }
    if (FTable->EnTransaction()) return QStringLiteral("a level is still open in the table");
    if (FTable->NbSauvegardes() != 0) return QStringLiteral("%1 backups left").arg(FTable->NbSauvegardes());
    return std::nullopt;
  }

  // The last operations, oldest first.
  QString Journal() const {
    QStringList lignes(FJournal.begin(), FJournal.end());
    return lignes.join("\n");
  }

 private:
  TIndexModele* CreerIndex(const QStringList& AChamps, const TDeclIndex& AMode) {
    auto comparateur = std::make_unique<TComparateurChamps>();
    comparateur->CreerDepuisChamps(AChamps, *FTable->GetInfosChamps());
    return FTable->NouveauHook<TIndexModele>(nullptr, AMode, std::move(comparateur));
  }

  uint32_t Hasard(uint32_t ANombre) { return std::uniform_int_distribution<uint32_t>(0, ANombre - 1)(FAlea); }

  void Noter(const QString& AOperation) {
    FJournal.push_back(AOperation);
    if (FJournal.size() > 80) FJournal.pop_front();
  }

  TypeLigneModele RecordAuHasard() {
    TypeLigneModele r;
    r.Cle = int32_t(Hasard(NbCles));
    r.Groupe = int32_t(Hasard(NbGroupes));
    r.Code = int32_t(Hasard(NbCodes));
    r.Actif = Hasard(5) < 2;
    r.Texte = TexteAuHasard();
    return r;
  }

  // A beginning shared by many texts (longer than the abbreviated key, or
  // not), then a few characters: plain ones in both cases, accented ones,
  // a combining accent, a soft hyphen (ignored), punctuation.
  QString TexteAuHasard() {
    static const char16_t* const debuts[] = {u"", u"enfant ", u"ENFANT numéro ", u"enfant numero ", u"Élève n°",
                                             u"a", u"abcdefghijklmnopqrstuvwxyz"};
    static const char16_t alphabet[] = u"aAbBeEéÉzZ 09-'\u00AD\u0301";
    QString t = QString::fromUtf16(debuts[Hasard(uint32_t(std::size(debuts)))]);
    for (uint32_t n = Hasard(4); n > 0; --n) t += QChar(alphabet[Hasard(uint32_t(std::size(alphabet) - 1))]);
    return t;
  }

  uint32_t NumeroVivant() {
    auto it = FModele.Articles.begin();
    std::advance(it, Hasard(uint32_t(FModele.Articles.size())));
    return it->first;
  }
  uint32_t NumeroAbsent() {
    const uint32_t plusGrand = FModele.Articles.empty() ? 0 : FModele.Articles.rbegin()->first;
    for (;;) {
      const uint32_t n = Hasard(plusGrand + 6);
      if (!FModele.Articles.contains(n)) return n;
    }
  }

  // One random operation on the table and on the model; a discrepancy in
  // what the table answers. The table grows towards a size drawn anew every
  // few hundred steps, then shrinks towards the next one.
  std::optional<QString> Pas() {
    if (Hasard(300) == 0) FTaille = 10 + Hasard(290);
    const bool vide = FModele.Articles.empty();
    const bool croitre = FModele.Articles.size() < FTaille;
    // Weights per thousand: creation, modification, deletion, short list,
    // batch (more than 70), emptying, InitTrans, Commit; Rollback takes the rest.
    const uint32_t poids[] = {croitre ? 500u : 250u, 250, croitre ? 40u : 160u, croitre ? 10u : 40u, 6, 2, 80, 60};
    uint32_t tirage = Hasard(1000);
    int operation = 0;
    for (; operation < 8 && tirage >= poids[operation]; ++operation) tirage -= poids[operation];
    switch (operation) {
      case 0: return Creer();
      case 1: return vide || Hasard(10) == 0 ? ModifierAbsent() : Modifier();
      case 2: return vide || Hasard(10) == 0 ? SupprimerAbsent() : Supprimer();
      case 3: return SupprimerListe(false);
      case 4: return SupprimerListe(FModele.Articles.size() > 70);
      case 5: return Vider();
      case 6:
        // Now and then two levels at once: they share one copy until a change.
        for (uint32_t fois = Hasard(4) == 0 ? 2 : 1; fois > 0 && FModele.Niveaux.size() < 5; --fois) {
          Noter("InitTrans");
          FTable->InitTrans();
          FModele.Niveaux.push_back(FModele.Articles);
        }
        return std::nullopt;
      default:
        if (FModele.Niveaux.empty()) return std::nullopt;
        Noter(operation == 7 ? "Commit" : "Rollback");
        if (operation == 7)
          Commit();
        else
          Rollback();
        return std::nullopt;
    }
  }

  void Commit() {
    FTable->Commit();
    FModele.Niveaux.pop_back();
  }
  void Rollback() {
    FTable->Rollback();
    FModele.Articles = std::move(FModele.Niveaux.back());
    FModele.Niveaux.pop_back();
  }

  std::optional<QString> Creer() {
    const TypeLigneModele r = RecordAuHasard();
    const bool refuse = FModele.Refuse(r, 0);
    const uint32_t attendu = FModele.ProchainNumero();
    Noter("Creer " + TexteLigneModele(r));
    const uint32_t numero = FTable->Creer(r);
    if (refuse) {
      if (numero != 0) return QStringLiteral("a duplicate key was created as %1").arg(numero);
      if (FTable->Statut() != StatutCreationRefusee)
        return QStringLiteral("refused with status %1").arg(FTable->Statut());
      if (FTable->HookRefus() != FUniques && FTable->HookRefus() != FActifs && FTable->HookRefus() != FTextesInactifs)
        return QStringLiteral("refused by a hook that is no unique index");
      return std::nullopt;
    }
    if (numero != attendu) return QStringLiteral("created as %1, expected %2").arg(numero).arg(attendu);
    FModele.Articles[numero] = r;
    return std::nullopt;
  }

  std::optional<QString> Modifier() {
    const uint32_t numero = NumeroVivant();
    TypeLigneModele r = FModele.Articles[numero];
    // Often only the fields no unique index reads, often the keys too.
    switch (Hasard(4)) {
      case 0: r.Texte = RecordAuHasard().Texte; break;
      case 1: r.Groupe = int32_t(Hasard(NbGroupes)); break;
      case 2: r.Actif = !r.Actif; break;
      default: r = RecordAuHasard(); break;
    }
    const bool refuse = FModele.Refuse(r, numero);
    Noter(QStringLiteral("Modifier %1 %2").arg(numero).arg(TexteLigneModele(r)));
    const bool fait = FTable->Modifier(numero, r);
    if (fait == refuse) return QStringLiteral("Modifier answered %1").arg(fait);
    if (refuse && FTable->Statut() != StatutModificationRefusee)
      return QStringLiteral("refused with status %1").arg(FTable->Statut());
    if (fait) FModele.Articles[numero] = r;
    return std::nullopt;
  }

  std::optional<QString> ModifierAbsent() {
    const uint32_t numero = NumeroAbsent();
    Noter(QStringLiteral("Modifier %1 (absent)").arg(numero));
    if (FTable->Modifier(numero, RecordAuHasard())) return QStringLiteral("an absent article was modified");
    if (FTable->Statut() != StatutModificationInexistant) return QStringLiteral("status %1").arg(FTable->Statut());
    return std::nullopt;
  }

  std::optional<QString> Supprimer() {
    const uint32_t numero = NumeroVivant();
    Noter(QStringLiteral("Supprimer %1").arg(numero));
    if (!FTable->Supprimer(numero)) return QStringLiteral("a live article was not deleted");
    FModele.Articles.erase(numero);
    return std::nullopt;
  }

  std::optional<QString> SupprimerAbsent() {
    const uint32_t numero = NumeroAbsent();
    Noter(QStringLiteral("Supprimer %1 (absent)").arg(numero));
    if (FTable->Supprimer(numero)) return QStringLiteral("an absent article was deleted");
    if (FTable->Statut() != StatutSuppressionInexistant) return QStringLiteral("status %1").arg(FTable->Statut());
    return std::nullopt;
  }

  // A list of live numbers in random order (more than 70 for a batch), with
  // now and then an absent or repeated number somewhere in it.
  std::optional<QString> SupprimerListe(bool AEnLot) {
    TCardinalDynArray vivants;
    for (const auto& [numero, r] : FModele.Articles) vivants.push_back(numero);
    std::shuffle(vivants.begin(), vivants.end(), FAlea);
    const std::size_t nombre = AEnLot ? 71 + Hasard(uint32_t(std::min<std::size_t>(vivants.size() - 70, 40)))
                                      : std::min<std::size_t>(vivants.size(), Hasard(6));
    TCardinalDynArray liste(vivants.begin(), vivants.begin() + std::ptrdiff_t(nombre));
    if (Hasard(3) == 0) {
      const uint32_t intrus = !liste.empty() && Hasard(2) == 0 ? liste[Hasard(uint32_t(liste.size()))] : NumeroAbsent();
      liste.insert(liste.begin() + std::ptrdiff_t(Hasard(uint32_t(liste.size()) + 1)), intrus);
    }
    uint32_t attendu = 0;
    for (uint32_t numero : liste) {
      if (FModele.Articles.erase(numero) == 0) {
        attendu = numero;
        break;
      }
    }
    Noter(QStringLiteral("SupprimerListe %1").arg(TexteNumerosModele(liste)));
    const uint32_t echec = FTable->SupprimerListe(liste);
    if (echec != attendu) return QStringLiteral("SupprimerListe answered %1, expected %2").arg(echec).arg(attendu);
    return std::nullopt;
  }

  std::optional<QString> Vider() {
    Noter("Vider");
    FTable->Vider();
    FModele.Articles.clear();
    return std::nullopt;
  }

  std::optional<QString> ComparerIndex(const char* ANom, TIndexModele* AIndex, const TCardinalDynArray& AAttendu,
                                       bool AParcourir) {
    const TCardinalDynArray lus = AIndex->TousLesNumeros();
    if (lus != AAttendu)
      return QStringLiteral("index %1 lists %2, expected %3")
          .arg(ANom, TexteNumerosModele(lus), TexteNumerosModele(AAttendu));
    if (AIndex->NbNumeros() != int32_t(AAttendu.size())) return QStringLiteral("index %1: count").arg(ANom);
    try {
      AIndex->VerifierTri();
    } catch (const Exception& e) {
      return QStringLiteral("index %1: %2").arg(ANom, e.Message());
    }
    if (AParcourir) {
      TParcoursIndexXi<TypeLigneModele> parcours;
      AIndex->PositionnerAuDebut(parcours);
      TCardinalDynArray parcourus;
      for (TArticle<TypeLigneModele>* article : parcours) parcourus.push_back(article->Entete.FNumero);
      if (parcourus != AAttendu)
        return QStringLiteral("a walk along %1 met %2").arg(ANom, TexteNumerosModele(parcourus));
    }
    return std::nullopt;
  }

  // The table against the model.
  std::optional<QString> Comparer(bool AParcourir) {
    const TArticlesModele& m = FModele.Articles;
    if (FTable->NombreArticles() != int32_t(m.size()))
      return QStringLiteral("%1 articles, expected %2").arg(FTable->NombreArticles()).arg(m.size());
    TCardinalDynArray numeros;
    for (const auto& [numero, r] : m) {
      numeros.push_back(numero);
      if (!FTable->ArticleExiste(numero)) return QStringLiteral("article %1 is missing").arg(numero);
      const TypeLigneModele& lu = FTable->Lire(numero);
      if (!MemeLigneModele(lu, r))
        return QStringLiteral("article %1 holds %2, expected %3")
            .arg(numero)
            .arg(TexteLigneModele(lu), TexteLigneModele(r));
    }
    if (FTable->GetNumerosArticles() != numeros)
      return QStringLiteral("numbers %1, expected %2")
          .arg(TexteNumerosModele(FTable->GetNumerosArticles()), TexteNumerosModele(numeros));
    if (FTable->ProchainNumero() != FModele.ProchainNumero())
      return QStringLiteral("next number %1, expected %2").arg(FTable->ProchainNumero()).arg(FModele.ProchainNumero());
    if (FTable->NombreTrous() != FModele.NombreTrous())
      return QStringLiteral("%1 holes, expected %2").arg(FTable->NombreTrous()).arg(FModele.NombreTrous());
    if (FTable->IndexCreation()->TousLesNumeros() != numeros) return QStringLiteral("creation order");
    for (std::size_t r = 0; r < numeros.size(); r += 1 + numeros.size() / 8)
      if (FTable->NumeroDeRangCreation(int32_t(r) + 1) != numeros[r] ||
          FTable->RangDeNumeroCreation(numeros[r]) != int32_t(r) + 1)
        return QStringLiteral("creation rank %1").arg(r + 1);
    if (FModele.Niveaux.empty() && FTable->NbSauvegardes() != 0)
      return QStringLiteral("%1 backups outside levels").arg(FTable->NbSauvegardes());
    if (FTable->NbBuffers() != 0) return QStringLiteral("%1 scratch records lent").arg(FTable->NbBuffers());

    auto tous = [](const TypeLigneModele&) { return true; };
    auto actifs = [](const TypeLigneModele& r) { return r.Actif; };
    auto inactifs = [](const TypeLigneModele& r) { return !r.Actif; };
    auto cle = [](const TypeLigneModele& a, const TypeLigneModele& b) { return a.Cle < b.Cle; };
    auto groupe = [](const TypeLigneModele& a, const TypeLigneModele& b) { return a.Groupe < b.Groupe; };
    auto code = [](const TypeLigneModele& a, const TypeLigneModele& b) { return a.Code < b.Code; };
    auto texteGroupe = [](const TypeLigneModele& a, const TypeLigneModele& b) {
      const int32_t c = ComparerTextesParCollateur(a.Texte, b.Texte);
      return c != 0 ? c < 0 : a.Groupe > b.Groupe;
    };
    auto texteDescendant = [](const TypeLigneModele& a, const TypeLigneModele& b) {
      return ComparerTextesParCollateur(a.Texte, b.Texte) > 0;
    };
    if (auto e = ComparerIndex("Cle", FUniques, FModele.Ordre(tous, cle), AParcourir)) return e;
    if (auto e = ComparerIndex("Groupe", FGroupes, FModele.Ordre(tous, groupe), AParcourir)) return e;
    if (auto e = ComparerIndex("Actif/Code", FActifs, FModele.Ordre(actifs, code), AParcourir)) return e;
    if (auto e = ComparerIndex("!Actif/Groupe", FInactifs, FModele.Ordre(inactifs, groupe), AParcourir)) return e;
    if (auto e = ComparerIndex("Texte/!Groupe", FTextes, FModele.Ordre(tous, texteGroupe), AParcourir)) return e;
    if (auto e = ComparerIndex("!Actif/!Texte", FTextesInactifs, FModele.Ordre(inactifs, texteDescendant), AParcourir))
      return e;
    return AParcourir ? ComparerRecherches() : std::nullopt;
  }

  // Key lookups on the text indexes, for a sample of records: the first entry
  // of the text (and of the text and group) and the count of the text's
  // entries are the model's.
  std::optional<QString> ComparerRecherches() {
    const TCardinalDynArray ordre = FTextes->TousLesNumeros();
    uint32_t echantillon = 0;
    for (const auto& [numero, r] : FModele.Articles) {
      if (echantillon++ % 7 != 0) continue;
      uint32_t premierTexte = 0, premierTexteGroupe = 0, inactif = 0;
      int32_t nombre = 0;
      for (uint32_t n : ordre) {
        const TypeLigneModele& autre = FModele.Articles.at(n);
        if (ComparerTextesParCollateur(autre.Texte, r.Texte) != 0) continue;
        ++nombre;
        if (!premierTexte) premierTexte = n;
        if (!premierTexteGroupe && autre.Groupe == r.Groupe) premierTexteGroupe = n;
        if (!inactif && !autre.Actif) inactif = n;
      }
      if (FTextes->Premier(r, 1) != premierTexte || FTextes->Premier(r) != premierTexteGroupe ||
          FTextes->NombreCle(r, 1) != nombre || FTextesInactifs->Premier(r) != inactif)
        return QStringLiteral("a lookup of %1").arg(TexteLigneModele(r));
    }
    return std::nullopt;
  }

  std::mt19937 FAlea;
  const Detenu<TTableModele> FTable = NouveauDetenu<TTableModele>();
  TIndexModele* FUniques = nullptr;
  TIndexModele* FGroupes = nullptr;
  TIndexModele* FActifs = nullptr;
  TIndexModele* FInactifs = nullptr;
  TIndexModele* FTextes = nullptr;
  TIndexModele* FTextesInactifs = nullptr;
  TModeleXi FModele;
  uint32_t FTaille = 100;  // the size the table tends to
  std::deque<QString> FJournal;
};

std::optional<uint32_t> EntierDEnvironnement(const char* ANom) {
  bool ok = false;
  const uint32_t valeur = qEnvironmentVariable(ANom).toUInt(&ok);
  return ok ? std::optional<uint32_t>(valeur) : std::nullopt;
}

TEST(XiModele, LaTableEtSesIndexSuiventLeModele) {
  const TVerificationIndexModele verification;
  const int pas = int(EntierDEnvironnement("KS_XI_MODELE_PAS").value_or(PasParDefaut));
  std::vector<uint32_t> graines(std::begin(GrainesParDefaut), std::end(GrainesParDefaut));
  if (const auto graine = EntierDEnvironnement("KS_XI_MODELE_GRAINE")) graines = {*graine};
  for (const uint32_t graine : graines) {
    TEssaiModele essai(graine);
    if (const std::optional<QString> ecart = essai.Executer(pas)) {
      ADD_FAILURE() << "seed " << graine << ", " << ecart->toStdString() << "\nlast operations:\n"
                    << essai.Journal().toStdString();
      return;
    }
  }
}

}  // namespace
}  // namespace ks
