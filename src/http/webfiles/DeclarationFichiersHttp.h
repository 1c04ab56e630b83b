// The declared web files as the HTTP side serves them: lists of the files
// of a space, group files (their members one after the other), the
// integrity value that goes into each file's URL, the strict-mode prefix of
// scripts, and the HTML fragment that loads every script and style sheet of
// a space with its loading-progress script.
//
// A group file G of space E holds, in declaration order, the entries whose
// group name is G's, whose command is Ignorer and which are in E as G is:
// each one's text (GetTexteFichier) and CR LF, as UTF-8 with a byte-order
// mark. Its value is CalculerCRC32Protege of the CRC-32 of its members'
// values joined (as UTF-16), so it changes with any member and with the
// space asking.
//
// A group's bytes are kept per space, with a signature of what made them:
// the mode, strict mode, each member's name and value and, in disk mode, the
// file read (path, size, date, inode) and the minifier's options. A request
// whose signature differs makes them again; the response is a shared body
// (http/server/CompresseursHttp.h), so the server keeps its compressed form
// with it. What is kept is bounded (TailleMaxGroupesGardes, bodies and their
// compressed forms): past it, the groups least recently asked go first. A
// group with a member that could not be read is not kept.
//
// TGenerationPageHtml and TypeParametresStartHtml give the HTML pieces of a
// page: document type lines, script and link tags with the "E_<space>_C_
// <value>" prefix of their URLs, the start parameters of a page's script.
//
// Threads: the main thread. Lists do not own their entries.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "http/webfiles/DeclarationFichiersInternet.h"

namespace ks {

class TCorpsReponsePartage;

KS_CHAINE_RESSOURCE_EXTERNE(DeclarationFichiersHttp, VeuillezPatienter)
KS_CHAINE_RESSOURCE_EXTERNE(DeclarationFichiersHttp, Chargement)
KS_CHAINE_RESSOURCE_EXTERNE(DeclarationFichiersHttp, RecuperationParametres)

// Declared entries in the order they were added; owns none.
class TListeFichiersServeurHttp {
 public:
  virtual ~TListeFichiersServeurHttp() = default;
  virtual void Ajouter(TInfosPublicationFichierEspaces* AFichier) { FFichiers.push_back(AFichier); }
  const std::vector<TInfosPublicationFichierEspaces*>& Fichiers() const { return FFichiers; }

 protected:
  std::vector<TInfosPublicationFichierEspaces*> FFichiers;
};

// Kept in declaration order (FNumero); equal numbers keep arrival order.
class TListeFichiersEspaces : public TListeFichiersServeurHttp {
 public:
  void Ajouter(TInfosPublicationFichierEspaces* AFichier) override;
};

// Every entry passes.
class TFiltreFichiersServeurHttp {
 public:
  virtual ~TFiltreFichiersServeurHttp() = default;
  virtual std::unique_ptr<TListeFichiersServeurHttp> CreerListe() const {
    return std::make_unique<TListeFichiersServeurHttp>();
  }
  virtual bool Passe(TInfosPublicationFichierEspaces* AFichier) const { return true; }
};

// Scripts and style sheets of one space (AControlerEspace), or every entry
// (without space control), in declaration order.
class TFiltreFichiersServeurHttpPourCssEtScript : public TFiltreFichiersServeurHttp {
 public:
  TFiltreFichiersServeurHttpPourCssEtScript(uint8_t AEspace, bool AControlerEspace)
      : FEspace(AEspace), FControlerEspace(AControlerEspace) {}
  std::unique_ptr<TListeFichiersServeurHttp> CreerListe() const override {
    return std::make_unique<TListeFichiersEspaces>();
  }
  bool Passe(TInfosPublicationFichierEspaces* AFichier) const override;

 private:
  uint8_t FEspace;
  bool FControlerEspace;
};

class TDeclarationFichiersHttp : public TDeclarationFichiersInternet {
  KS_CLASSE_DECLAREE(TDeclarationFichiersHttp, TDeclarationFichiersInternet)
 public:
  using TDeclarationFichiersInternet::TDeclarationFichiersInternet;

  // A new list of the filter, with every entry that passes it and, with
  // AVerifierPublie, is publishable.
  std::unique_ptr<TListeFichiersServeurHttp> GetListeFichiers(const TFiltreFichiersServeurHttp& AFiltre,
                                                              bool AVerifierPublie) const;
  // As the base, groups as above; with ActiverStrictMode a script not
  // marked IgnorerOffuscation comes as UTF-8 with its mark and the line
  // "use strict" before it.
  std::unique_ptr<TStream> GetStreamFichier(const QString& ANomFichier, uint8_t AEspace) override;
  // A group file's value for AEspace, else the base's.
  QString GetCRC32Fichier(const TInfosPublicationFichierEspaces* AFichier, uint8_t AEspace) const override;
  // The members of the group file AGroupe for AEspace, in declaration order.
  std::vector<TInfosPublicationFichierEspaces*> MembresGroupe(const TInfosPublicationFichierEspaces& AGroupe,
                                                              uint8_t AEspace) const;
  // The script names of a space (".js", not group files): file name
  // without folder up to its first dot, sorted, each once.
  QStringList GetListeFichiersJs(uint8_t AGenreEspace) const;
  // The HTML fragment that loads the scripts and style sheets of a space.
  QString ComposeCssEtScriptDEspace(uint8_t AGenreEspace, int32_t AEtatMessageChargement);

  // The bytes kept for group files at most (32 MiB at creation).
  int64_t TailleMaxGroupesGardes() const { return FTailleMaxGroupesGardes; }
  void SetTailleMaxGroupesGardes(int64_t ATaille);
  // The groups kept (one per group and space), and their bytes.
  int32_t NombreGroupesGardes() const { return int32_t(FGroupesGardes.size()); }
  int64_t TailleGroupesGardes() const;

 protected:
  // The group content (UTF-8 with its mark, "use strict" first in strict
  // mode) as a shared body (TFluxCorpsPartage); empty when ANom is not a
  // publishable entry.
  std::unique_ptr<TStream> GetStreamFichierRegroupe(const QString& ANom, uint8_t AEspace) override;
  // Missing and altered files are reported by whoever starts the application.
  void VerifierFichiers() override {}

 private:
  struct TGroupeGarde {
    QString Signature;
    std::shared_ptr<TCorpsReponsePartage> Corps;
    uint64_t Usage = 0;
  };
  // What the bytes of AGroupe for these members depend on.
  QString SignatureGroupe(const TInfosPublicationFichierEspaces& AGroupe,
                          const std::vector<TInfosPublicationFichierEspaces*>& AMembres) const;
  std::shared_ptr<TCorpsReponsePartage> CorpsGroupe(const TInfosPublicationFichierEspaces& AGroupe, uint8_t AEspace);
  // Drops the groups least recently asked while the whole passes the bound.
  void LimiterGroupesGardes();

  std::map<std::pair<QString, uint8_t>, TGroupeGarde> FGroupesGardes;  // lower-cased name and space
  uint64_t FUsage = 0;
  int64_t FTailleMaxGroupesGardes = int64_t(32) << 20;
};

enum class TypeDoctypeHttp : uint8_t { HTML_401_Transitionnal, XHTML_10_Transitionnal, XHTML_10_Strict, HTML_5 };

class TGenerationPageHtml {
 public:
  // The document type line and CR LF; empty for an unknown value.
  static QString GetDoctype(TypeDoctypeHttp ADoctype);
  // "E_" + space + "_C_" + value.
  static QString GetPrefixeDeclarationTraductions(uint8_t ANumeroEspace, const QString& ACRC);
  static QString GetDeclarationFichierJs(uint8_t ANumeroEspace, const QString& ACRC, const QString& AUrl);
  static QString GetDeclarationFichierCss(uint8_t ANumeroEspace, const QString& ACRC, const QString& AMedia,
                                          const QString& AUrl);
};

// The start parameters of a page's script: "{name:value,...}" and a debug
// comment of one line per parameter.
struct TypeParametresStartHtml {
  QStringList FParametres;
  QStringList FCommentaireParametres;

  void Clear();
  // AValeur as a script string between apostrophes: a backslash doubled, an
  // apostrophe escaped, a double quote "&#34;", a line break "\n"; it cannot
  // leave its string nor the HTML attribute it stands in.
  void Add(const QString& ANom, const QString& AValeur, const QString& ACommentaire);
  void Add(const QString& ANom, bool AValeur, const QString& ACommentaire);
  // A literal is a text, not a Boolean.
  void Add(const QString& ANom, const char* AValeur, const QString& ACommentaire) {
    Add(ANom, QString::fromUtf8(AValeur), ACommentaire);
  }
  QString GetParametres() const;
  QString GetCommentaireParametres() const;
};

}  // namespace ks
