// For the tests of archives: a planning's files in a temporary folder (a
// base file, its users' settings and its companion folders), the program's
// version registered while a test runs, a recording event journal that keeps
// a file, and the entries of a zip read back.
// Only tests and fuzz targets include this folder.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/diagnostics/Journaux.h"
#include "core/system/DecompresseurLibzip.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"
#include "model/archives/ConstructeurArchive.h"

namespace ks::essai {

// The program's version for the time of a test; the one it replaces comes back after it.
class TVersionProgrammeArchiveEssai {
 public:
  explicit TVersionProgrammeArchiveEssai(const TypeVersion& AVersion = TypeVersion{13, 0, 0, 1}) {
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(FPrecedente))
      TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
    Ptr<IInformationApplication> information(
        Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees, AVersion));
    TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, information.get());
  }
  ~TVersionProgrammeArchiveEssai() {
    TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
    if (FPrecedente) TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, FPrecedente.get());
  }
  TVersionProgrammeArchiveEssai(const TVersionProgrammeArchiveEssai&) = delete;
  TVersionProgrammeArchiveEssai& operator=(const TVersionProgrammeArchiveEssai&) = delete;

 private:
  Ptr<IInformationApplication> FPrecedente;
};

// Event journals that keep each event as "category | priority | title |
// detail", the first one writing to the file Fichier (a stream kept open,
// as the program's journal keeps its own). Registered while it lives.
class TJournauxArchiveEssai : public TObjetInterfacable, public virtual IJournauxEvenements {
  KS_CLASSE(TJournauxArchiveEssai, TObjetInterfacable)
  KS_INTERFACES(IJournauxEvenements)
 public:
  TJournauxArchiveEssai() : TObjetInterfacable(true) {}
  QStringList Evenements;
  QString Fichier;
  std::unique_ptr<TFileStream> Flux;

  // The journal's file AChemin with AContenu, opened as the journal keeps it.
  void OuvrirFichier(const QString& AChemin, const QByteArray& AContenu) {
    Fichier = AChemin;
    QDir().mkpath(QFileInfo(AChemin).absolutePath());
    Flux = std::make_unique<TFileStream>(AChemin, TypeOuvertureFichier::ofCreation, TypePartageFichier::pfAucunRefus);
    Flux->Write(AContenu.constData(), int32_t(AContenu.size()));
  }
  void CreerJournauxParDefaut() override {}
  void EcrireEvenementJournaux(const QString& ACategorie, const QString& APriorite, const QString& ATitre,
                               const QString& ADetail, uint32_t) override {
    Evenements << QStringList{ACategorie, APriorite, ATitre, ADetail}.join(QStringLiteral(" | "));
  }
  void DeclarerCategorieJournaux(const QString&, const QString&, const QString&, int32_t, bool, uint32_t,
                                 uint32_t) override {}
  void SetNiveauActivationJournaux(const QString&, uint32_t) override {}
  void ActiverJournal(TypeGenreJournalEvenement, bool) override {}
  Ptr<IJournalEvenements> Journal(TypeGenreJournalEvenement) override { return {}; }
  QString NomFichierJournal(TypeGenreJournalEvenement AGenre) override {
    return AGenre == TypeGenreJournalEvenement::GJE_HTML ? Fichier : QString();
  }
  TStream* FluxJournal(TypeGenreJournalEvenement AGenre) override {
    return AGenre == TypeGenreJournalEvenement::GJE_HTML ? Flux.get() : nullptr;
  }
  void AfficherJournal(TypeGenreJournalEvenement) override {}
};

struct TInscriptionJournauxArchiveEssai {
  explicit TInscriptionJournauxArchiveEssai(TJournauxArchiveEssai* AJournaux) {
    TSingletonDictionnaireExtensions::AjouterExtension(IJournauxEvenements::IID,
                                                       static_cast<IJournauxEvenements*>(AJournaux));
  }
  ~TInscriptionJournauxArchiveEssai() { TSingletonDictionnaireExtensions::SupprimerExtension(IJournauxEvenements::IID); }
  TInscriptionJournauxArchiveEssai(const TInscriptionJournauxArchiveEssai&) = delete;
  TInscriptionJournauxArchiveEssai& operator=(const TInscriptionJournauxArchiveEssai&) = delete;
};

using TArborescenceEssai = std::map<QString, QByteArray>;

// Every file under ADossier (relative path with "/", content), hidden ones
// included; a link is listed with the content "->".
inline TArborescenceEssai ArborescenceEssai(const QString& ADossier) {
  TArborescenceEssai fichiers;
  const QDir racine(ADossier);
  std::function<void(const QString&)> parcourir = [&](const QString& ADossierCourant) {
    for (const QFileInfo& info : QDir(ADossierCourant).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                                      QDir::Hidden | QDir::System, QDir::Name)) {
      const QString relatif = racine.relativeFilePath(info.filePath());
      if (info.isSymLink()) {
        fichiers[relatif] = "->";
      } else if (info.isDir()) {
        parcourir(info.filePath());
      } else {
        QFile f(info.filePath());
        fichiers[relatif] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
      }
    }
  };
  parcourir(ADossier);
  return fichiers;
}

inline void EcrireFichierEssai(const QString& AChemin, const QByteArray& AContenu) {
  QDir().mkpath(QFileInfo(AChemin).absolutePath());
  QFile f(AChemin);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(AContenu);
}

inline QByteArray LireFichierEssai(const QString& AChemin) {
  QFile f(AChemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The entries of an archive (name with "/", content), in archive order.
inline std::vector<std::pair<QString, QByteArray>> EntreesArchiveEssai(TStream& AFlux) {
  std::vector<std::pair<QString, QByteArray>> entrees;
  TDecompresseurLibzip lecteur;
  lecteur.OuvrirArchiveDepuisStream(&AFlux);
  for (int32_t i = 0; i < int32_t(lecteur.Elements().size()); ++i) {
    TMemoryStream contenu;
    lecteur.ExtraireElementDansFlux(i, &contenu);
    entrees.emplace_back(lecteur.Elements()[std::size_t(i)].Nom,
                         QByteArray(reinterpret_cast<const char*>(contenu.Memory()), qsizetype(contenu.Size())));
  }
  return entrees;
}

inline std::vector<std::pair<QString, QByteArray>> EntreesArchiveEssai(const QString& AChemin) {
  TFileStream flux(AChemin, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus);
  return EntreesArchiveEssai(flux);
}

// A planning's files in a temporary folder: Bases/Lycee.kal, its users'
// settings (two files, and one in a sub-folder, which archives leave out)
// and its companion folders: two photos (one in a sub-folder), an empty
// folder of letter templates, one attached document, one internship
// document, one sent letter.
struct TFichiersPlanningEssai {
  explicit TFichiersPlanningEssai(const QString& ANomBase = QStringLiteral("Lycee")) {
    Bases = Dossier.filePath(QStringLiteral("Bases"));
    Base = Bases + u'/' + ANomBase + QStringLiteral(".kal");
    const QString compagnon = Bases + u'/' + ANomBase.trimmed();
    EcrireFichierEssai(Base, "la base");
    EcrireFichierEssai(compagnon + QStringLiteral("/UTILISATEURS/01_00000001_00.util"), "u1");
    EcrireFichierEssai(compagnon + QStringLiteral("/UTILISATEURS/02_00000002_00.util"), "u2");
    EcrireFichierEssai(compagnon + QStringLiteral("/UTILISATEURS/vieux/03.util"), "u3");
    EcrireFichierEssai(compagnon + QStringLiteral("/PHOTO/eleve1.jpg"), QByteArray(70000, '\x7f'));
    EcrireFichierEssai(compagnon + QStringLiteral("/PHOTO/2015/eleve2.jpg"), "e2");
    QDir().mkpath(compagnon + QStringLiteral("/LettreType"));
    EcrireFichierEssai(compagnon + QStringLiteral("/DocJoint/reglement.pdf"), "reglement");
    EcrireFichierEssai(compagnon + QStringLiteral("/DocStage/convention.odt"), "convention");
    EcrireFichierEssai(compagnon + QStringLiteral("/LettreExp/lettre1.rtf"), "lettre");
  }
  QString Chemin(const QString& ARelatif) const { return Dossier.filePath(ARelatif); }

  QTemporaryDir Dossier;
  QString Bases;
  QString Base;
};

}  // namespace ks::essai
