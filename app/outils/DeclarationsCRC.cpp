// ks_declarations_crc: the build's tool for the declared web files, on the
// program's own reader of declarations and its integrity value.
//
//   ks_declarations_crc --programme DIR (--instance NAME --principale REL)...
//                       (--qrc OUT | --verifier | --ecrire)
//
// DIR is the program's folder as disk mode sees it: each main declaration is
// DIR/wwwroot/REL and its `chemin` folders are joined to DIR. Every
// declaration is read as disk mode reads it (production declarations).
//  --qrc OUT  writes the Qt resource list that compiles every declaration and
//             every declared file in under its resource name (":/rcdata/...").
//  --verifier fails (status 1) naming every missing file and every integrity
//             value that is absent or does not match the file's bytes.
//  --ecrire   rewrites the `CRC` attributes of the declarations in place
//             (file declarations first, then the main ones), touching no
//             other byte.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "core/application/OptionsWrapper.h"
#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"
#include "http/Http.h"
#include "http/webfiles/DeclarationFichiersInternet.h"
#include "http/webfiles/ProtectionCRCFichierRessource.h"

namespace ks {
namespace {

// A declaration read from disk, the files it names and where they are.
struct TFichierOutil {
  QString Relatif;
  QString Complet;  // empty when it is found in no folder
  // The attribute as the declaration gives it. AUnCRC tells a missing attribute from an empty one:
  // CRC="" gives an empty CRC with AUnCRC true, which Verifier compares instead of reporting as
  // absent.
  QString CRC;
  bool AUnCRC = false;
};

// The program's reader, extended to remember each file declaration it passes through, which
// --verifier and --ecrire need beside the declared files. Paths come from the reader's own folder
// list, so the tool looks files up as the reader is configured to.
class TDeclarationsOutil : public TDeclarationFichiersInternet {
  KS_CLASSE(TDeclarationsOutil, TDeclarationFichiersInternet)
 public:
  using TDeclarationFichiersInternet::TDeclarationFichiersInternet;

  std::vector<TFichierOutil> Declarations;  // the file declarations
  // The QString copy matters: replace changes its object in place, and FNomFichier must keep its
  // backslashes, which EcrireQrc puts into the resource name.
  QString Principale() const { return TPath::Make(FChemin, QStringLiteral("wwwroot/") + QString(FNomFichier).replace(u'\\', u'/')); }
  // An empty answer is the "not found" signal the callers test; the lookup's own result is not
  // used.
  QString Trouver(const QString& ARelatif) const {
    QString complet;
    FListeChemins.TrouverFichier(ARelatif, complet);
    return complet;
  }

 protected:
  // Records first, then lets the base class do its normal work. A declaration found in no folder
  // is recorded too, with an empty Complet, so that Verifier can name it.
  void TraiterDeclaration(const TNoeudXml& ANoeud, const QString& ANomRelatif,
                          const TypeFiltreInfosFichier& AFiltre) override {
    Declarations.push_back({ANomRelatif, Trouver(ANomRelatif), ANoeud.Attribut(QStringLiteral("CRC")),
                            ANoeud.AAttribut(QStringLiteral("CRC"))});
    TDeclarationFichiersInternet::TraiterDeclaration(ANoeud, ANomRelatif, AFiltre);
  }
  // Deliberately empty: Verifier does the tool's checking, and --ecrire has to load declarations
  // whose values are still absent or stale.
  void VerifierFichiers() override {}
};

bool LireOctetsOutil(const QString& AChemin, QByteArray& AOctets) {
  QFile fichier(AChemin);
  if (!fichier.open(QIODevice::ReadOnly)) return false;
  AOctets = fichier.readAll();
  return true;
}

QString ValeurOutil(const QString& AChemin) {
  QByteArray octets;
  if (!LireOctetsOutil(AChemin, octets)) return {};
  return TProtectionCRCFichierRessource::CRC32ProtegeOctets(octets);
}

// The existence test comes after the reading because the object itself works out the path of its
// main declaration. The exception reaches main, which prints it and ends with 1.
std::unique_ptr<TDeclarationsOutil> ChargerOutil(const QString& AProgramme, const QString& AInstance,
                                                  const QString& APrincipale) {
  auto declarations = TDeclarationFichiersInternet::Creer<TDeclarationsOutil>(APrincipale, AProgramme, AInstance);
  if (!QFile::exists(declarations->Principale()))
    throw Exception(QStringLiteral("main declaration not found: ") + declarations->Principale());
  return declarations;
}

// The ampersand must be replaced first, or the entities made by the other two would be escaped
// again: "a<b" has to give "a&lt;b", not "a&amp;lt;b".
QString EchapperXmlOutil(QString ATexte) {
  return ATexte.replace(u'&', QLatin1String("&amp;")).replace(u'<', QLatin1String("&lt;")).replace(u'"', QLatin1String("&quot;"));
}

int EcrireQrc(const std::vector<std::unique_ptr<TDeclarationsOutil>>& AInstances, const QString& ASortie) {
  QByteArray qrc = "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/rcdata\">\n";
  QStringList vus;
  auto ajouter = [&](const QString& AInstance, const QString& ARelatif, const QString& AComplet) {
    const QString nom = NomRessourceFichierInternet(AInstance, ARelatif);
    // A name is listed once, the first path winning, as instances may declare the same file. A
    // file that was not found is left out without an error here; --verifier is the mode that
    // reports it.
    if (AComplet.isEmpty() || vus.contains(nom)) return;
    vus << nom;
    qrc += "  <file alias=\"" + EchapperXmlOutil(nom).toUtf8() + "\">" + EchapperXmlOutil(AComplet).toUtf8() +
           "</file>\n";
  };
  for (const auto& instance : AInstances) {
    ajouter(instance->NomInstance(), QStringLiteral("wwwroot\\") + instance->NomFichier(), instance->Principale());
    for (const TFichierOutil& declaration : instance->Declarations)
      ajouter(instance->NomInstance(), declaration.Relatif, declaration.Complet);
    // Entries with the grouping command are skipped, as in Verifier: neither a path nor a value is
    // asked for them.
    for (const auto& fichier : instance->Fichiers())
      if (fichier->Commande() != TypeGenreCommandeFichierInternet::CommandeFichierInternet_Regrouper)
        ajouter(instance->NomInstance(), fichier->NomFichier(), instance->Trouver(fichier->NomFichier()));
  }
  qrc += "</qresource>\n</RCC>\n";
  QByteArray ancien;
  if (LireOctetsOutil(ASortie, ancien) && ancien == qrc) return 0;  // unchanged: nothing to rebuild
  // QSaveFile replaces the target only at commit, so a failed or short write leaves the former
  // list intact.
  QSaveFile sortie(ASortie);
  if (!sortie.open(QIODevice::WriteOnly) || sortie.write(qrc) != qrc.size() || !sortie.commit()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(ASortie));
    return 1;
  }
  return 0;
}

// Gathers the errors of all instances before printing, so one run shows everything to correct.
// Main declarations have no value checked here; ChargerOutil has already required that they exist.
int Verifier(const std::vector<std::unique_ptr<TDeclarationsOutil>>& AInstances) {
  QStringList erreurs;
  auto verifier = [&](const QString& AInstance, const QString& ARelatif, const QString& AComplet, bool AUnCRC,
                      const QString& ACRC) {
    if (AComplet.isEmpty()) {
      erreurs << AInstance + QStringLiteral(": missing file ") + ARelatif;
      return;
    }
    const QString attendu = ValeurOutil(AComplet);
    if (!AUnCRC)
      erreurs << AInstance + QStringLiteral(": no CRC for ") + ARelatif;
    else if (ACRC != attendu)
      erreurs << AInstance + QStringLiteral(": stale CRC for ") + ARelatif;
  };
  for (const auto& instance : AInstances) {
    for (const TFichierOutil& declaration : instance->Declarations)
      verifier(instance->NomInstance(), declaration.Relatif, declaration.Complet, declaration.AUnCRC, declaration.CRC);
    // For a declared file an empty CRC counts as absent, whereas a file declaration uses the
    // recorded presence of its attribute.
    for (const auto& fichier : instance->Fichiers())
      if (fichier->Commande() != TypeGenreCommandeFichierInternet::CommandeFichierInternet_Regrouper)
        verifier(instance->NomInstance(), fichier->NomFichier(), instance->Trouver(fichier->NomFichier()),
                 !fichier->CRC().isEmpty(), fichier->CRC());
  }
  for (const QString& erreur : erreurs) std::fprintf(stderr, "%s\n", qPrintable(erreur));
  if (!erreurs.isEmpty())
    std::fprintf(stderr, "write the values with the same arguments and --ecrire in place of --verifier\n");
  return erreurs.isEmpty() ? 0 : 1;
}

// The `CRC` attribute of each element ATag of the file AChemin whose text a
// resolver finds, set to that file's value. Answers false when it fails.
bool RecrireCRC(const QString& AChemin, const QString& ATag, const std::function<QString(const QString&)>& AResoudre) {
  // Edits the text through expressions instead of parsing and saving the XML, which keeps the
  // layout, comments and attribute order around the values.
  QByteArray octets;
  if (!LireOctetsOutil(AChemin, octets)) return false;
  QString texte = QString::fromUtf8(octets);
  // Group 1 is the optional attributes with their leading space, so "nom" does not match a longer
  // tag such as <nomX>. Group 2 is the text, which may hold no child element.
  const QRegularExpression element(QStringLiteral("<%1(\\s[^>]*)?>([^<]*)</%1>").arg(ATag));
  // The leading space belongs to the match: it keeps out an attribute whose name merely ends in
  // CRC, and the replacement value supplies its own space.
  const QRegularExpression attribut(QStringLiteral("\\sCRC=\"[^\"]*\""));
  QString resultat;
  // End of the last element handled. The text between it and the next match is copied as it
  // stands.
  qsizetype fin = 0;
  for (auto it = element.globalMatch(texte); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // Trimmed and decoded for the lookup only; the element is written back with its original text,
    // m.captured(2).
    const QString nom = m.captured(2).trimmed().replace(QLatin1String("&amp;"), QLatin1String("&"));
    const QString complet = AResoudre(nom);
    resultat += texte.mid(fin, m.capturedStart() - fin);
    fin = m.capturedEnd();
    if (complet.isEmpty()) {
      resultat += m.captured(0);
      continue;
    }
    // With value V, <nom CRC="U" x="1">a.js</nom> becomes <nom CRC="V" x="1">a.js</nom>, and
    // <nom>a.js</nom>, whose group 1 is empty, becomes <nom CRC="V">a.js</nom>.
    QString attributs = m.captured(1);
    const QString valeur = QStringLiteral(" CRC=\"") + ValeurOutil(complet) + u'"';
    if (attributs.contains(attribut))
      attributs.replace(attribut, valeur);
    else
      attributs += valeur;
    resultat += u'<' + ATag + attributs + u'>' + m.captured(2) + QStringLiteral("</") + ATag + u'>';
  }
  resultat += texte.mid(fin);
  // Values already right leave the file unwritten, so a second run changes nothing.
  if (resultat == texte) return true;
  QSaveFile sortie(AChemin);
  const QByteArray ecrits = resultat.toUtf8();
  return sortie.open(QIODevice::WriteOnly) && sortie.write(ecrits) == ecrits.size() && sortie.commit();
}

// The order inside an instance is essential: the main declaration holds the values of the file
// declarations, and rewriting one of those changes its bytes. Done the other way round, the main
// declaration would keep values that are already stale.
int Ecrire(const std::vector<std::unique_ptr<TDeclarationsOutil>>& AInstances) {
  for (const auto& instance : AInstances) {
    for (const TFichierOutil& declaration : instance->Declarations) {
      if (declaration.Complet.isEmpty()) continue;
      // File declarations spell some characters as marks, undone for the lookup only:
      // "a_PLUS_b_MOINS_c.js" is sought as "a+b-c.js". Names in the main declaration are sought
      // unchanged.
      if (!RecrireCRC(declaration.Complet, QStringLiteral("nom"), [&](const QString& ANom) {
            return instance->Trouver(QString(ANom).replace(QLatin1String("_PLUS_"), QLatin1String("+"))
                                         .replace(QLatin1String("_MOINS_"), QLatin1String("-")));
          })) {
        std::fprintf(stderr, "cannot rewrite %s\n", qPrintable(declaration.Complet));
        return 1;
      }
    }
    if (!RecrireCRC(instance->Principale(), QStringLiteral("declaration"),
                    [&](const QString& ANom) { return instance->Trouver(ANom); })) {
      std::fprintf(stderr, "cannot rewrite %s\n", qPrintable(instance->Principale()));
      return 1;
    }
  }
  return 0;
}

int Executer(const QStringList& AArguments) {
  QString programme, mode, sortie;
  QStringList instances, principales;
  for (qsizetype i = 1; i < AArguments.size(); ++i) {
    const QString& a = AArguments[i];
    // An option that needs a value but comes last matches no branch below and ends as an unknown
    // argument, with 2.
    const bool suivant = i + 1 < AArguments.size();
    if (a == QLatin1String("--programme") && suivant)
      programme = AArguments[++i];
    else if (a == QLatin1String("--instance") && suivant)
      instances << AArguments[++i];
    else if (a == QLatin1String("--principale") && suivant)
      principales << AArguments[++i];
    else if (a == QLatin1String("--qrc") && suivant) {
      mode = a;
      sortie = AArguments[++i];
    } else if (a == QLatin1String("--verifier") || a == QLatin1String("--ecrire"))
      mode = a;
    else {
      std::fprintf(stderr, "unknown argument %s\n", qPrintable(a));
      return 2;
    }
  }
  // Instances and main declarations are paired by position, the first with the first, so their
  // counts must agree. When several modes are given, the last one holds.
  if (programme.isEmpty() || mode.isEmpty() || instances.isEmpty() || instances.size() != principales.size()) {
    std::fprintf(stderr,
                 "usage: ks_declarations_crc --programme DIR (--instance NAME --principale REL)... "
                 "(--qrc OUT | --verifier | --ecrire)\n");
    return 2;
  }
  // Made absolute because the paths go into the resource list, where rcc would resolve relative
  // ones against the list's own folder.
  programme = QFileInfo(programme).absoluteFilePath();
  // Read as disk mode reads them, the production declarations.
  OptionsCommunProduitsFichiersInternet.ActiverLectureRessource = false;
  OptionsCommunProduitsFichiersInternet.InclureFichiersDebug = false;
  std::vector<std::unique_ptr<TDeclarationsOutil>> chargees;
  // Loading follows the two options above, which govern how declarations are read, and is complete
  // before any mode writes: a missing main declaration stops the run with no file changed.
  for (qsizetype i = 0; i < instances.size(); ++i) chargees.push_back(ChargerOutil(programme, instances[i], principales[i]));
  if (mode == QLatin1String("--qrc")) return EcrireQrc(chargees, sortie);
  if (mode == QLatin1String("--verifier")) return Verifier(chargees);
  return Ecrire(chargees);
}

}  // namespace
}  // namespace ks

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ks::InitialiserHttp();
  // Stays 1 when an exception cuts Executer short. The catch lets FinaliserHttp run on that path
  // too, after the loaded declarations have been destroyed.
  int resultat = 1;
  try {
    resultat = ks::Executer(QCoreApplication::arguments());
  } catch (const ks::Exception& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
  }
  ks::FinaliserHttp();
  return resultat;
}
