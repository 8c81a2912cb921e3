#!/usr/bin/env python3
"""Writes the rows of export_bench's BM_Cp932Export with Python's csv module
in code page 932 and prints the processor time it took (the CPU column of the benchmark), to set beside the benchmark:

    python3 tests/bench/cp932_export_reference.py [RECORDS] [RUNS]
"""
import csv
import os
import sys
import tempfile
import time

CAPTIONS = ["会社名", "回線種別", "電話番号", "ＦＡＸ", "郵便番号", "都道府県", "市区町村",
            "番地以下", "ＵＲＬ", "メール", "メモ", "業種"]


def row(n):
    i = str(n)
    return ["株式会社サンプル商事" + i, "(代)", "03-1234-" + i, "03-1234-9" + i, "100-0001", "東京都",
            "千代田区", "千代田1-" + i + "　サンプルビル３階", "http://www.example.jp/" + i + "/",
            "info" + i + "@example.jp", "駅から徒歩五分、年中無休で営業しております。", "飲食料品小売業"]


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 100000
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    rows = [row(n) for n in range(count)]
    best = None
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "out.csv")
        for _ in range(runs):
            start = time.process_time()
            with open(path, "w", encoding="cp932", errors="replace", newline="") as f:
                writer = csv.writer(f, lineterminator="\r\n")
                writer.writerow(CAPTIONS)
                writer.writerows(rows)
                f.write("\r\n")
            took = time.process_time() - start
            best = took if best is None else min(best, took)
        size = os.path.getsize(path)
    print(f"python csv cp932: {count} records, {size / 1048576:.2f} MiB, best CPU time of {runs}: {best * 1000:.1f} ms")


if __name__ == "__main__":
    main()
