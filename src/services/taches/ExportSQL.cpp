/*
 * Builds an SQL script from a base and writes it to a file, on demand or as an automatic run. Each
 * table descriptor and parameter set first declares its structure, and foreign keys are linked
 * once the tables are known. The structures then give the statements kind by kind, and their
 * column objects are refilled for each row to give the INSERTs. Text gathers in TTamponScriptSQL,
 * which hands it in batches to a callback; for a file, that callback encodes and writes it.
 * LancerExportAutoSQL checks the destination, runs the export and journals the outcome.
 */
#include "services/taches/ExportSQL.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/diagnostics/Journaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/system/FluxFichier.h"
#include "core/text/Chaines.h"
#include "database/base/BaseXi.h"
#include "database/donnees/NetXi.h"
#include "database/netbase/NetBase.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/CadreParametresKS.h"
#include "model/parametres/ParametresKS_Exports.h"
#include "model/parametres/RacinesTachesAuto.h"
#include "model/serveur/ExecutionsAutomatiques.h"
#include "model/stockage/NetXiKS.h"
#include "services/taches/TachesSauvegardeArchivage.h"

namespace ks {

KS_CHAINE_RESSOURCE(ExportSQL, Titre, "Export automatique SQL")
KS_CHAINE_RESSOURCE(ExportSQL, Succes, "Succès de l'opération")
KS_CHAINE_RESSOURCE(ExportSQL, Echec, "Echec de l'opération")

namespace {

const QString cCategorieExportSQL = QStringLiteral("Export");
const QString cSautSQL = QString::fromUtf16(cSautLigneSQL);

// Serves primary keys and indexes alike: it needs just NombreChamps and GetChamp. The names keep
// the key's own column order, which matters for a composite index.
template <class C>
QString NomsChampsSQL(const C* AObjet) {
  QStringList noms;
  for (int32_t c = 0; c < AObjet->NombreChamps(); ++c) noms << AObjet->GetChamp(c)->Nom();
  return noms.join(QStringLiteral(", "));
}

}  // namespace

// --- TStructureTableSQL ----------------------------------------------------------------

QString TStructureTableSQL::GetSQLStructure(TypeActionSQL AAction) const {
  // MySQL is the one dialect singled out here; Oracle and generic take the same branch.
  const bool mysql = FormatSQL() == TypeFormatSpecifiqueSQL::FSSQL_MySQL;
  QStringList requetes;
  switch (AAction) {
    case TypeActionSQL::AS_DropAlterFK:
      // A table without deferred keys adds nothing, so the result is empty and the caller writes
      // no statement.
      for (int32_t i = 0; i < NombreContraintesAlterFK(); ++i)
        requetes << (mysql ? QStringLiteral("ALTER TABLE %1 DROP FOREIGN KEY %2")
                           : QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2"))
                        .arg(NomTable(), ContrainteAlterFK(i)->Nom());
      break;
    case TypeActionSQL::AS_Drop:
      requetes << (mysql ? QStringLiteral("DROP TABLE IF EXISTS %1") : QStringLiteral("DROP TABLE %1")).arg(NomTable());
      break;
    case TypeActionSQL::AS_CreateTable: {
      // The line break comes first, so each column or constraint starts its own indented line:
      // "CREATE TABLE T (", then "   A ...,", then "   B ...)".
      const QString debut = cSautSQL + QStringLiteral("   ");
      QStringList colonnes;
      for (int32_t c = 0; c < NombreChamps(); ++c)
        colonnes << debut + GetChampDepuisIndex(c)->Nom() + u' ' + GetChampDepuisIndex(c)->GetDeclaration();
      QString cle;
      // The key brings its own leading comma because it is appended after the joined columns;
      // without a primary key it stays empty and no stray comma appears.
      if (ContraintePK())
        cle = u',' + debut + QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)").arg(ContraintePK()->Nom(), NomsChampsSQL(ContraintePK()));
      QString etrangeres;
      // These keys are part of the CREATE itself, so the table they refer to must already have
      // been created. Keys that cannot meet this order belong with the deferred ones, added by
      // AS_AlterFK.
      for (int32_t f = 0; f < NombreContraintesFK(); ++f) {
        const TStructureContrainteFK* fk = ContrainteFK(f);
        etrangeres += u',' + debut + QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4)")
                                         .arg(fk->Nom(), fk->Champ()->Nom(), fk->TableFK()->NomTable(), fk->ChampFK()->Nom());
      }
      const QString corps = colonnes.join(u',') + cle + etrangeres;
      // The MySQL collation is case-sensitive, so text keys differing only in case stay distinct.
      requetes << (mysql ? QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2) COLLATE latin1_general_cs")
                         : QStringLiteral("CREATE TABLE %1 (%2)"))
                      .arg(NomTable(), corps);
      break;
    }
    case TypeActionSQL::AS_CreateIndex:
      // For a non-unique index the first argument is empty, which leaves two spaces after CREATE;
      // SQL ignores them.
      for (int32_t i = 0; i < NombreIndex(); ++i)
        requetes << QStringLiteral("CREATE %1 INDEX %2 ON %3 (%4)")
                        .arg(Index(i)->Unique() ? QStringLiteral("UNIQUE") : QString(), Index(i)->Nom(), NomTable(),
                             NomsChampsSQL(Index(i)));
      break;
    case TypeActionSQL::AS_AlterFK:
      for (int32_t i = 0; i < NombreContraintesAlterFK(); ++i) {
        const TStructureContrainteFK* fk = ContrainteAlterFK(i);
        requetes << QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%5)")
                        .arg(NomTable(), fk->Nom(), fk->Champ()->Nom(), fk->TableFK()->NomTable(), fk->ChampFK()->Nom());
      }
      break;
  }
  // Several statements come back as one text and so count as one piece in TTamponScriptSQL, which
  // adds the final ";".
  return requetes.join(u';' + cSautSQL);
}

// Although const, this fills the mutable head on the first call, when FNombreChampsEntete is still
// -1. The head is keyed on the table's name and column count alone, so column names must not
// change once rows are being written.
void TStructureTableSQL::AjouterSQLDonnees(QString& ACible) const {
  // The statement's head is the same for every row of the table.
  if (FNombreChampsEntete != NombreChamps() || FNomEntete != NomTable() || FEntete.isEmpty()) {
    QStringList noms;
    for (int32_t c = 0; c < NombreChamps(); ++c) noms << GetChampDepuisIndex(c)->Nom();
    FEntete = QStringLiteral("INSERT INTO ") + NomTable() + QStringLiteral(" (") + noms.join(QStringLiteral(", ")) +
              QStringLiteral(") VALUES (");
    FNombreChampsEntete = NombreChamps();
    FNomEntete = NomTable();
  }
  // Built by concatenation: a value holding "%1" stays as it is.
  ACible += FEntete;
  // Same index order as the names in the head, which is what pairs each value with its column. The
  // values are those last placed in the columns, so the caller fills them before each call.
  for (int32_t c = 0; c < NombreChamps(); ++c) {
    if (c > 0) ACible += QStringLiteral(", ");
    ACible += GetChampDepuisIndex(c)->GetValeur();
  }
  ACible += u')';
}

QString TStructureTableSQL::GetSQLDonnees() const {
  QString requete;
  AjouterSQLDonnees(requete);
  return requete;
}

// --- TTamponScriptSQL ----------------------------------------------------------------

void TTamponScriptSQL::AjouterRequete(const QString& ARequete) {
  FSql += ARequete;
  FSql += u';';
  FSql += cSautSQL;
  Compter();
}

// The row is appended straight to the pending text, which spares a temporary string for each
// INSERT.
void TTamponScriptSQL::AjouterInsertion(const TStructureTableSQL& ATable) {
  ATable.AjouterSQLDonnees(FSql);
  FSql += u';';
  FSql += cSautSQL;
  Compter();
}

void TTamponScriptSQL::AjouterCommentaire(const QString& ACommentaire) {
  FSql += QStringLiteral("/*") + ACommentaire + QStringLiteral("*/") + cSautSQL;
  Compter();
}

void TTamponScriptSQL::AjouterLigne(const QString& ALigne) {
  FSql += ALigne + cSautSQL;
  Compter();
}

void TTamponScriptSQL::Compter() {
  // Tested after the piece has been appended, so a flush never cuts a statement in two. With 250
  // pieces, flushes come at the 101st and 202nd, and 48 wait for Terminer.
  if (++FNbRequetes > 100) Terminer();
}

void TTamponScriptSQL::Terminer() {
  // Each piece adds at least a line break, so empty text means nothing is pending, and a second
  // call in a row writes nothing.
  if (FSql.isEmpty()) return;
  FSql += cSautSQL;
  FEcrire(FSql);
  // Emptied, its room kept for the next pieces.
  FSql.resize(0);
  FNbRequetes = 0;
}

// --- TExportSQL -----------------------------------------------------------------------

QByteArray EncoderScriptSQL(const QString& ATexte, TypeEncodageFichier ACodage) {
  // Pieces can be encoded one by one because each batch ends with a line break, never in the
  // middle of a character.
  switch (ACodage) {
    case TypeEncodageFichier::TEF_Unicode: return TEncodage::Unicode()->GetBytes(ATexte);
    case TypeEncodageFichier::TEF_ANSI: return TEncodage::ANSI()->GetBytes(ATexte);
    default: return ATexte.toUtf8();
  }
}

// Nothing is opened or read here. ANetBase is kept as a plain pointer and must outlive the object.
TExportSQL::TExportSQL(TNetBase* ANetBase, QString AFichierExport, TypeFormatSpecifiqueSQL AFormatSQL,
                       TypeEncodageFichier ACodage, QString AVersion)
    : FNetBase(ANetBase),
      FFichierExport(std::move(AFichierExport)),
      FFormatSQL(AFormatSQL),
      FCodage(ACodage),
      FVersion(std::move(AVersion)) {}

void TExportSQL::Ecrire(const std::function<void(const QString&)>& AEcrire) {
  TTamponScriptSQL script(AEcrire);
  TBaseXi* base = FNetBase->BaseXi();

  // The structures, by the in-memory table's class name or the set's.
  struct TStructureTableExport {
    TNetXi* Descripteur;
    // Held by pointer so that its address stays the same when the vector grows or the entry is
    // moved: parClasse keeps raw pointers to these structures.
    std::unique_ptr<TStructureTableSQL> Structure;
  };
  std::vector<TStructureTableExport> tables;
  QHash<QString, TStructureTable*> parClasse;
  for (int32_t i = 0; i < FNetBase->NombreNetTables(); ++i) {
    TNetXi* descripteur = FNetBase->GetNetTableParNum(i);
    const Ptr<IGestionStructure> gestion = Supports<IGestionStructure>(static_cast<IInterface*>(descripteur));
    if (!gestion || !descripteur->Table()) continue;
    auto structure = std::make_unique<TStructureTableSQL>(FFormatSQL);
    // A refusal drops the structure before it enters parClasse, so the map holds no pointer to a
    // destroyed one.
    if (!gestion->DeclarerStructureSQL(*structure)) continue;
    parClasse.insert(descripteur->NomClasseTable(), structure.get());
    tables.push_back({descripteur, std::move(structure)});
  }
  // A second pass, because a table may refer to one declared after it; parClasse must hold all the
  // tables first.
  for (auto& table : tables)
    if (const auto fk = Supports<IGestionStructureClesEtrangeres>(static_cast<IInterface*>(table.Descripteur)))
      fk->DeclarerClesEtrangeres(*table.Structure, parClasse);
  struct TStructureParametresExport {
    Ptr<IGestionStructureParam> Gestion;
    std::unique_ptr<TStructureTableSQL> Structure;
  };
  std::vector<TStructureParametresExport> parametres;
  // Without a base the loop does not run and the script holds the tables alone.
  for (int32_t i = 0; base && i < base->NombreParametres(); ++i) {
    TParametresBase* jeu = base->GetParametresBaseFromIndex(i);
    const Ptr<IGestionStructureParam> gestion = Supports<IGestionStructureParam>(static_cast<IInterface*>(jeu));
    if (!gestion) continue;
    auto structure = std::make_unique<TStructureTableSQL>(FFormatSQL);
    if (!gestion->DeclarerStructureSQL(parClasse, structure.get())) continue;
    // Added after its own declaration, so a parameter set can find the tables and the sets before
    // it, but not those that follow.
    parClasse.insert(jeu->ClassName(), structure.get());
    parametres.push_back({gestion, std::move(structure)});
  }

  // Structure.
  script.AjouterCommentaire(QStringLiteral(" Version : ") + FVersion + u' ');
  switch (FFormatSQL) {
    case TypeFormatSpecifiqueSQL::FSSQL_MySQL: script.AjouterCommentaire(QStringLiteral(" Script  : MySQL ")); break;
    case TypeFormatSpecifiqueSQL::FSSQL_Oracle: script.AjouterCommentaire(QStringLiteral(" Script  : ORACLE ")); break;
    default: script.AjouterCommentaire(QStringLiteral(" Script  : Générique ")); break;
  }
  script.AjouterLigne(QStringLiteral(" "));
  if (FFormatSQL == TypeFormatSpecifiqueSQL::FSSQL_Oracle) {
    // The non-MySQL DROP has no IF EXISTS and fails on a table that is absent. This SQL*Plus
    // command lets the script carry on, as on a first load into an empty schema.
    script.AjouterLigne(QStringLiteral("WHENEVER SQLERROR CONTINUE;"));
    script.AjouterLigne(QStringLiteral(" "));
  }
  const QString filet = QStringLiteral("------------------------------------------");
  script.AjouterCommentaire(filet);
  script.AjouterCommentaire(QStringLiteral("--- Structure des tables Kalostrennium ---"));
  script.AjouterCommentaire(filet);
  script.AjouterLigne(QStringLiteral(" "));
  // The kind is the outer loop, so every table finishes one kind before the next begins: deferred
  // keys are gone before the first DROP, and are added back when the tables they refer to exist.
  for (TypeActionSQL action : {TypeActionSQL::AS_DropAlterFK, TypeActionSQL::AS_Drop, TypeActionSQL::AS_CreateTable,
                               TypeActionSQL::AS_CreateIndex, TypeActionSQL::AS_AlterFK}) {
    auto ecrireTable = [&](const TStructureTableSQL& AStructure) {
      if (AStructure.NomTable().isEmpty()) return;
      const QString requete = AStructure.GetSQLStructure(action);
      if (!requete.isEmpty()) script.AjouterRequete(requete);
    };
    if (action == TypeActionSQL::AS_Drop) {
      // If B refers to A in its CREATE, A is created first, so B must be dropped before A.
      for (auto it = tables.rbegin(); it != tables.rend(); ++it) ecrireTable(*it->Structure);
    } else {
      for (const auto& table : tables) ecrireTable(*table.Structure);
    }
    script.AjouterLigne(QStringLiteral(" "));
    for (const auto& jeu : parametres) {
      const QString requete = jeu.Structure->GetSQLStructure(action);
      if (!requete.isEmpty()) script.AjouterRequete(requete);
    }
    script.AjouterLigne(QStringLiteral(" "));
  }

  // Content.
  script.AjouterCommentaire(filet);
  script.AjouterCommentaire(QStringLiteral("---  Contenu des tables Kalostrennium  ---"));
  script.AjouterCommentaire(filet);
  script.AjouterLigne(QStringLiteral(" "));
  // The dictionary refers to the structure's own columns, so values set through it are the ones
  // the INSERT then reads.
  auto dictionnaire = [](const TStructureTable& AStructure) {
    TDictionnaireStructureChamp champs;
    for (int32_t c = 0; c < AStructure.NombreChamps(); ++c) champs.Add(AStructure.GetChampDepuisIndex(c));
    return champs;
  };
  for (const auto& table : tables) {
    // Not tested for null: a descriptor without this interface was left out when the tables were
    // gathered.
    const Ptr<IGestionStructure> gestion = Supports<IGestionStructure>(static_cast<IInterface*>(table.Descripteur));
    TDictionnaireStructureChamp champs = dictionnaire(*table.Structure);
    for (uint32_t numero : table.Descripteur->Table()->Numeros()) {
      Ptr<IResultat> erreur;
      // The article in its stored layout, in the descriptor's record buffer.
      table.Descripteur->ConvertirNumeroEnIdent(numero, erreur);
      // One article that cannot be read stops the whole export, rather than giving a script with a
      // row silently missing. Executer turns the exception into false.
      if (erreur && erreur->EstErreur()) throw Exception(erreur->GetMessage());
      // The record buffer is reused for the next article, so the values are taken from it and the
      // INSERT built before the loop moves on.
      gestion->RemplirValeursSQL(champs, table.Descripteur->TamponEnregistrement());
      script.AjouterInsertion(*table.Structure);
    }
    script.AjouterLigne(QStringLiteral(" "));
  }
  for (const auto& jeu : parametres) {
    TDictionnaireStructureChamp champs = dictionnaire(*jeu.Structure);
    const int32_t lignes = jeu.Gestion->NombreLignesSQL();
    // Rows of a parameter set are numbered from 1: three rows give 1, 2, 3, and a count of 0
    // writes none.
    for (int32_t ligne = 1; ligne <= lignes; ++ligne) {
      jeu.Gestion->RemplirValeursSQL(champs, ligne);
      const QString requete = jeu.Structure->GetSQLDonnees();
      if (!requete.isEmpty()) script.AjouterRequete(requete);
    }
  }
  script.AjouterLigne(QStringLiteral(" "));
  // The buffer does not flush itself on destruction; without this call the last pieces, up to 100,
  // would be lost.
  script.Terminer();
}

bool TExportSQL::Executer() {
  try {
    QSaveFile fichier(FFichierExport);
    if (!fichier.open(QIODevice::WriteOnly)) return false;
    bool ecrit = true;
    if (FCodage == TypeEncodageFichier::TEF_Unicode) {
      // Written once, ahead of the script, since the pieces are encoded without a mark.
      const QByteArray marque = TEncodage::Unicode()->GetPreamble();
      ecrit = fichier.write(marque) == marque.size();
    }
    Ecrire([&](const QString& ATexte) {
      const QByteArray octets = EncoderScriptSQL(ATexte, FCodage);
      // A short write counts as a failure. After the first one, the remaining pieces are still
      // built and encoded but no longer written.
      if (ecrit && fichier.write(octets) != octets.size()) ecrit = false;
    });
    if (!ecrit) {
      fichier.cancelWriting();
      return false;
    }
    if (!fichier.commit()) return false;
    // Comes after the commit, because that is what puts the script under its final name in the
    // folder.
    SynchroniserDossier(QFileInfo(FFichierExport).absolutePath());
    return true;
  } catch (const Exception&) {
    // The QSaveFile is destroyed uncommitted as the exception leaves the block, which discards its
    // temporary file. The message is not passed on; the caller sees just false.
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

// --- the automatic run ---------------------------------------------------------------------

void LancerExportAutoSQL(const TParametresExportAutoSQL& ARecord, TypeFrequenceImportExport AFrequence,
                         TNetBase* ANetBase, const QStringList& ARacines, const QString& AVersion) {
  if (!ARecord.Actif || ARecord.Frequence != AFrequence) return;
  // Stays false when a check below refuses the run, so a bad folder or file name is journalled as
  // a failure, not passed over.
  bool reussi = false;
  try {
    const bool programmee = AFrequence == TypeFrequenceImportExport::FE_HeureFixe ||
                            AFrequence == TypeFrequenceImportExport::FE_IntervalleRegulier;
    // A folder under the roots of the exports, existing, and a bare file name.
    const QString& nom = ARecord.NomFichier;
    // The name is joined to the folder below, so it must not lead elsewhere: "base.sql" passes,
    // while "../base.sql" is refused for its slash.
    const bool nomNu = !nom.isEmpty() && nom != QStringLiteral(".") && nom != QStringLiteral("..") &&
                       !nom.contains(u'/') && !nom.contains(u'\\') && !nom.contains(QChar(0));
    // The disk is queried last, once the folder is known to lie under the roots.
    if (programmee && ANetBase && nomNu && RepertoireSousRacines(ARecord.Repertoire, ARacines) &&
        QFileInfo(ARecord.Repertoire).isDir()) {
      TExportSQL export_(ANetBase, QDir(ARecord.Repertoire).filePath(nom), ARecord.Format, ARecord.Encodage, AVersion);
      reussi = export_.Executer();
    }
  } catch (const Exception& e) {
    // Executer already turns its own exceptions into false, so one arriving here comes from the
    // steps around it.
    JournaliserTache(cCategorieExportSQL, RS_PrioriteErreur(), ExportSQL_RS_Titre(), ExportSQL_RS_Echec(), 1);
    throw;
  }
  JournaliserTache(cCategorieExportSQL, reussi ? RS_PrioriteInfo() : RS_PrioriteErreur(), ExportSQL_RS_Titre(),
                   reussi ? ExportSQL_RS_Succes() : ExportSQL_RS_Echec(), 1);
}

// Must be called before an automatic run looks up this entry. The lambda captures nothing: roots
// and version are looked up again at each run, so later changes are taken into account.
void EnregistrerExecutionAutoSQL() {
  EntreesExecutionsAutomatiques().LancerExportAutoSQL = [](TBaseXiKS& ABase, TNetBase* ANetBase,
                                                           const TParametresExportAutoSQL& ARecord,
                                                           TypeFrequenceImportExport AFrequence) {
    // The cast gives null when the set is absent or of another type; the roots are then asked for
    // without a persistence object.
    auto* parametres = dynamic_cast<TParametresBase*>(ABase.Parametres(TypeParametresKS::pkExportSQL));
    const QStringList racines =
        RacinesTacheAuto(TypeRacineTacheAuto::Export, parametres ? parametres->Persistance() : nullptr);
    Ptr<IInformationApplication> information;
    // If no application information is registered, the pointer stays null and the script's header
    // carries an empty version.
    TSingletonDictionnaireExtensions::TryGetParTypeInfo(information);
    LancerExportAutoSQL(ARecord, AFrequence, ANetBase, racines,
                        information ? information->LibelleVersion(4) : QString());
  };
}

KS_CLASSE_DEFINIE(TStructureTableSQL)

}  // namespace ks
