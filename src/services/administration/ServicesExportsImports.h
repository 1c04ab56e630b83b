// The settings services of the automatic exports and imports of a planning
// base: iCalendar (one group of settings per resource kind), the export to
// the sibling school-records product, the SQL script export, the text
// exports (one group per data kind), the SQL and text imports (one group per
// import kind). None runs an export or an import: each forwards its values
// to the setters of its parameter set (model/parametres/ParametresKS_Exports.h,
// ParametresKS_Imports.h), which the automatic tasks follow.
//
// Every operation:
//  1. needs an administrator of this data server (or the server's own work);
//  2. checks its values (ServiceReglagesKS.h): the kind AType and every
//     enumeration within its enumeration; folders of exports under the export
//     roots, folders of imports under the import roots; file names,
//     extensions and saved formats' names bare file names; the hour within
//     the day; the interval at least one hour;
//  3. calls the setter of the same name (ModifierX: SetX, AType first).
// ModifierParametres checks every value first, then, in a transaction of
// its own, sets the descriptive values, then the hour, the interval, the
// frequency, and the activation last (a subscriber that reacts to the
// activation already sees the rest); a setter that raises rolls back every
// value of the call. A value equal to the stored one writes nothing.
//
// Registration: no article-number binding; the administration's clients only.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <QString>
#include <cstdint>

#include "model/interfaces/ServiceKS_ExportICAL.h"
#include "model/interfaces/ServiceKS_ExportSQL.h"
#include "model/interfaces/ServiceKS_ExportTexte.h"
#include "model/interfaces/ServiceKS_ExportVelmara.h"
#include "model/interfaces/ServiceKS_ImportSQL.h"
#include "model/interfaces/ServiceKS_ImportTexte.h"
#include "services/administration/ServiceReglagesKS.h"

namespace ks {

struct IParametresExportICALRW;
struct IParametresExportVelmaraRW;
struct IParametresExportSQLRW;
struct IParametresExportTexteRW;
struct IParametresImportSQLRW;
struct IParametresImportTexteRW;

class TServiceExportICAL : public TServiceReglagesKS, public virtual IServiceExportICAL {
  KS_CLASSE_DECLAREE(TServiceExportICAL, TServiceReglagesKS)
  KS_INTERFACES(IServiceExportICAL, IInvokable)
 public:
  TServiceExportICAL(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  void ModifierRepertoire(TypeGenreRessourceImp AType, const QString& ARepertoire) override;
  void ModifierNomFichier(TypeGenreRessourceImp AType, const QString& ANomFichier) override;
  void ModifierExtension(TypeGenreRessourceImp AType, const QString& AExtension) override;
  void ModifierActif(TypeGenreRessourceImp AType, bool AActif) override;
  void ModifierFrequence(TypeGenreRessourceImp AType, TypeFrequenceImportExport AFrequence) override;
  void ModifierHeure(TypeGenreRessourceImp AType, TDateTime AHeure) override;
  void ModifierIntervalle(TypeGenreRessourceImp AType, int32_t AIntervalle) override;
  void ModifierNomFichierAvecUID(TypeGenreRessourceImp AType, bool ANomFichierAvecUID) override;
  void ModifierNomFichierAvecCleUnique(TypeGenreRessourceImp AType, bool ANomFichierAvecCleUnique) override;
  void ModifierParametres(TypeGenreRessourceImp AType, const QString& ARepertoire, const QString& ANomFichier,
                          const QString& AExtension, bool AActif, TypeFrequenceImportExport AFrequence, TDateTime AHeure,
                          int32_t AIntervalle, bool ANomFichierAvecUID, bool ANomFichierAvecCleUnique) override;

 private:
  // The right checked, AType checked, the base's set.
  IParametresExportICALRW& Jeu(TypeGenreRessourceImp AType);
};

class TServiceExportVelmara : public TServiceReglagesKS, public virtual IServiceExportVelmara {
  KS_CLASSE_DECLAREE(TServiceExportVelmara, TServiceReglagesKS)
  KS_INTERFACES(IServiceExportVelmara, IInvokable)
 public:
  TServiceExportVelmara(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  void ModifierRepertoire(const QString& ARepertoire) override;
  void ModifierActif(bool AActif) override;
  void ModifierFrequence(TypeFrequenceImportExport AFrequence) override;
  void ModifierHeure(TDateTime AHeure) override;
  void ModifierIntervalle(int32_t AIntervalle) override;
  void ModifierGestionGroupe(TypeGestionGroupeExportVersVelmara AGestionGroupe) override;
  void ModifierParametres(const QString& ARepertoire, bool AActif, TypeFrequenceImportExport AFrequence,
                          TDateTime AHeure, int32_t AIntervalle,
                          TypeGestionGroupeExportVersVelmara AGestionGroupe) override;

 private:
  IParametresExportVelmaraRW& Jeu();
};

class TServiceExportSQL : public TServiceReglagesKS, public virtual IServiceExportSQL {
  KS_CLASSE_DECLAREE(TServiceExportSQL, TServiceReglagesKS)
  KS_INTERFACES(IServiceExportSQL, IInvokable)
 public:
  TServiceExportSQL(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  void ModifierRepertoire(const QString& ARepertoire) override;
  void ModifierActif(bool AActif) override;
  void ModifierFrequence(TypeFrequenceImportExport AFrequence) override;
  void ModifierHeure(TDateTime AHeure) override;
  void ModifierIntervalle(int32_t AIntervalle) override;
  void ModifierFormat(TypeFormatSpecifiqueSQL AFormat) override;
  void ModifierNomFichier(const QString& ANomFichier) override;
  void ModifierEncodage(TypeEncodageFichier AEncodage) override;
  void ModifierParametres(const QString& ARepertoire, bool AActif, TypeFrequenceImportExport AFrequence,
                          TDateTime AHeure, int32_t AIntervalle, TypeFormatSpecifiqueSQL AFormat,
                          const QString& ANomFichier, TypeEncodageFichier AEncodage) override;

 private:
  IParametresExportSQLRW& Jeu();
};

class TServiceExportTexte : public TServiceReglagesKS, public virtual IServiceExportTexte {
  KS_CLASSE_DECLAREE(TServiceExportTexte, TServiceReglagesKS)
  KS_INTERFACES(IServiceExportTexte, IInvokable)
 public:
  TServiceExportTexte(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  void ModifierNomFormat(TypeExportAsciiAutomatique AType, const QString& ANomFormat) override;
  void ModifierRepertoire(TypeExportAsciiAutomatique AType, const QString& ARepertoire) override;
  void ModifierNomFichier(TypeExportAsciiAutomatique AType, const QString& ANomFichier) override;
  void ModifierExtension(TypeExportAsciiAutomatique AType, const QString& AExtension) override;
  void ModifierActif(TypeExportAsciiAutomatique AType, bool AActif) override;
  void ModifierFrequence(TypeExportAsciiAutomatique AType, TypeFrequenceImportExport AFrequence) override;
  void ModifierHeure(TypeExportAsciiAutomatique AType, TDateTime AHeure) override;
  void ModifierIntervalle(TypeExportAsciiAutomatique AType, int32_t AIntervalle) override;
  void ModifierParametres(TypeExportAsciiAutomatique AType, const QString& ANomFormat, const QString& ARepertoire,
                          const QString& ANomFichier, const QString& AExtension, bool AActif,
                          TypeFrequenceImportExport AFrequence, TDateTime AHeure, int32_t AIntervalle) override;

 private:
  IParametresExportTexteRW& Jeu(TypeExportAsciiAutomatique AType);
};

class TServiceImportSQL : public TServiceReglagesKS, public virtual IServiceImportSQL {
  KS_CLASSE_DECLAREE(TServiceImportSQL, TServiceReglagesKS)
  KS_INTERFACES(IServiceImportSQL, IInvokable)
 public:
  TServiceImportSQL(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  void ModifierNomFormat(TypeImportAsciiAutomatique AType, const QString& ANomFormat) override;
  void ModifierActif(TypeImportAsciiAutomatique AType, bool AActif) override;
  void ModifierFrequence(TypeImportAsciiAutomatique AType, TypeFrequenceImportExport AFrequence) override;
  void ModifierHeure(TypeImportAsciiAutomatique AType, TDateTime AHeure) override;
  void ModifierIntervalle(TypeImportAsciiAutomatique AType, int32_t AIntervalle) override;
  void ModifierParametres(TypeImportAsciiAutomatique AType, const QString& ANomFormat, bool AActif,
                          TypeFrequenceImportExport AFrequence, TDateTime AHeure, int32_t AIntervalle) override;

 private:
  IParametresImportSQLRW& Jeu(TypeImportAsciiAutomatique AType);
};

class TServiceImportTexte : public TServiceReglagesKS, public virtual IServiceImportTexte {
  KS_CLASSE_DECLAREE(TServiceImportTexte, TServiceReglagesKS)
  KS_INTERFACES(IServiceImportTexte, IInvokable)
 public:
  TServiceImportTexte(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  void ModifierNomFormat(TypeImportAsciiAutomatique AType, const QString& ANomFormat) override;
  void ModifierRepertoire(TypeImportAsciiAutomatique AType, const QString& ARepertoire) override;
  void ModifierActif(TypeImportAsciiAutomatique AType, bool AActif) override;
  void ModifierFrequence(TypeImportAsciiAutomatique AType, TypeFrequenceImportExport AFrequence) override;
  void ModifierHeure(TypeImportAsciiAutomatique AType, TDateTime AHeure) override;
  void ModifierIntervalle(TypeImportAsciiAutomatique AType, int32_t AIntervalle) override;
  void ModifierParametres(TypeImportAsciiAutomatique AType, const QString& ANomFormat, const QString& ARepertoire,
                          bool AActif, TypeFrequenceImportExport AFrequence, TDateTime AHeure,
                          int32_t AIntervalle) override;

 private:
  IParametresImportTexteRW& Jeu(TypeImportAsciiAutomatique AType);
};

// The makers of the six services in the base's creation table (the services
// library's start and end).
void EnregistrerServicesExportsImports();
void RetirerServicesExportsImports();

}  // namespace ks
