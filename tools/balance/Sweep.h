#pragma once
// The balance workbench's commands of the balance tool:
//
//   balance sweep --in DIR --out RESULTS.jsonl [--rounds N] [--shard i/n] [--param key=v1,v2,...]
//                 [--jobs J] [--env NAME]
//       plays the sweep's rounds (app/autoplay/BalanceSweep.h) of shard i of n (1-based; default
//       1/1) in J worker processes (default: every core), each appending to RESULTS.jsonl.part<k>,
//       merged into RESULTS.jsonl when they are done; rounds already in the file are skipped
//   balance report RESULTS.jsonl --out report.html [--master DIR] [--png-dir DIR]
//   balance compare A.jsonl B.jsonl --out compare.html [--png-dir DIR]
//       run tools/balance/report.py (python3-matplotlib) over the results

#include <string>
#include <vector>

int RunSweep(const std::vector<std::string>& args);
int RunReportScript(const std::string& command, const std::vector<std::string>& args);
